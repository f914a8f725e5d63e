// A settings file as a station finds it on disk (Database.Ini, a design file): any bytes, in
// UTF-8, UTF-16 or the Windows-1254 of older stations. What is read must come back alike when
// the file is written (always as UTF-8) and read again.
#include "FuzzExpect.h"
#include "IniFile.h"
#include "Windows1254.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

const QTemporaryDir& Folder() {
    static const QTemporaryDir folder;
    return folder;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    FuzzExpect(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input file cannot be written");
    file.write(bytes);
}

// Sections, keys and values as a reader of the file sees them.
bool SameEntries(const IniFile& a, const IniFile& b) {
    if (a.sections() != b.sections())
        return false;
    for (const QString& section : a.sections()) {
        if (a.keys(section) != b.keys(section))
            return false;
        for (const QString& key : a.keys(section))
            if (a.value(section, key) != b.value(section, key))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FuzzExpect(decodeWindows1254(bytes).size() == bytes.size(), "one character a byte in Windows-1254");
    IniFile::decode(bytes);

    const QString path = Folder().filePath(QStringLiteral("Fuzz.Ini"));
    Write(path, bytes);
    IniFile read(path);
    read.load();
    read.save();
    IniFile again(path);
    again.load();
    FuzzExpect(SameEntries(read, again), "what was read comes back alike when written");

    // A value set under names read from the file reads back as set, on one line.
    const QStringList sections = read.sections();
    const QString section = sections.isEmpty() ? QStringLiteral("Genel") : sections.first();
    const QStringList keys = read.keys(section);
    const QString key = keys.isEmpty() ? QStringLiteral("Anahtar") : keys.last();
    read.setValue(section, key, QStringLiteral("bir\r\niki"));
    FuzzExpect(read.value(section, key) == QStringLiteral("bir  iki"), "a value set reads back");
    return 0;
}
