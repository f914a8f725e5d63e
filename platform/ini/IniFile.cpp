#include "IniFile.h"

#include "IniFileError.h"
#include "Windows1254.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Blanks around a line or name do not count, nor a byte order mark (U+FEFF) among them: a file
// joined from two carries one at the start of a line, and a file written back must not start
// with one that the next reading would take for the file's own.
QString withoutBlanks(const QString& text) {
    constexpr QChar mark(0xFEFF);
    QString result = text.trimmed();
    while (result.startsWith(mark) || result.endsWith(mark))
        result = (result.startsWith(mark) ? result.mid(1) : result.chopped(1)).trimmed();
    return result;
}

// "[Name]" with optional blanks around it; anything after the closing bracket is ignored.
std::optional<QString> sectionHeader(const QString& line) {
    const QString trimmed = withoutBlanks(line);
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    const QString name = withoutBlanks(trimmed.mid(1, close - 1));
    return name.isNull() ? QStringLiteral("") : name; // a null name is the part above the sections
}

// A carriage return is a line break only before a line feed: one alone, or a line break inside
// a name or value to be written, becomes a blank, so the line reads back as it was taken.
QString oneLine(QString text) {
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QFileDevice::Permissions IniFile::defaultPermissions() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

QFileDevice::Permissions IniFile::ownerOnlyPermissions() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

void IniFile::load() {
    sections_.clear();
    QFile file(path_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw IniFileError(QStringLiteral("Ayar dosyası okunamadı: %1 (%2)").arg(path_, file.errorString()));
    parse(decode(file.readAll()));
}

QString IniFile::decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        // A surrogate without its partner cannot be written as UTF-8: it becomes what UTF-8
        // writing puts in its place now rather than when the file is saved, so the file reads
        // alike afterwards.
        return QString::fromUtf8(QString(utf16.decode(bytes.mid(2))).toUtf8());
    }
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return decodeWindows1254(body);
}

void IniFile::parse(const QString& text) {
    QString cleaned = text;
    // A file cut short by a crash may end in zero bytes; they are no part of any entry.
    cleaned.remove(QChar(0));
    // Byte order marks left at the start (zero bytes before one, or one too many) are no part
    // of the first line: written back, the file would start with one and read differently.
    while (cleaned.startsWith(QChar(0xFEFF)))
        cleaned.remove(0, 1);
    sections_.append(Section{});
    const QStringList lines = cleaned.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break; // the line break that ends the file
        line = oneLine(line);
        if (const auto name = sectionHeader(line)) {
            sections_.append(Section{*name, {}});
            continue;
        }
        Line parsed;
        const qsizetype equals = line.indexOf(u'=');
        const QString key = equals > 0 ? withoutBlanks(line.left(equals)) : QString();
        if (!key.isEmpty() && !withoutBlanks(line).startsWith(u';')) {
            parsed.isEntry = true;
            parsed.key = key;
            parsed.value = line.mid(equals + 1).trimmed();
        } else {
            parsed.text = line;
        }
        sections_.last().lines.append(parsed);
    }
    if (sections_.first().lines.isEmpty())
        sections_.removeFirst();
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    for (const Section& section : sections_)
        if (!section.name.isNull() && sameName(section.name, name))
            return &section;
    return nullptr;
}

IniFile::Section* IniFile::findSection(const QString& name) {
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const Section* found = findSection(withoutBlanks(section));
    if (!found)
        return std::nullopt;
    for (const Line& line : found->lines)
        if (line.isEntry && sameName(line.key, withoutBlanks(key)))
            return line.value;
    return std::nullopt;
}

void IniFile::clearSection(const QString& sectionName) {
    Section* target = findSection(withoutBlanks(sectionName));
    if (!target)
        return;
    target->lines.removeIf([](const Line& line) { return line.isEntry; });
}

void IniFile::setValue(const QString& sectionName, const QString& keyName, const QString& value) {
    // Blanks around names are not kept by the file, so they do not count when looking up either.
    // A line break inside a name or value would split the entry in two when read back.
    const QString section = sectionName.isNull() ? QString() : withoutBlanks(oneLine(sectionName));
    const QString key = withoutBlanks(oneLine(keyName));
    const QString text = oneLine(value);
    Section* target = findSection(section);
    if (!target) {
        sections_.append(Section{section.isNull() ? QStringLiteral("") : section, {}});
        target = &sections_.last();
    }
    for (Line& line : target->lines) {
        if (line.isEntry && sameName(line.key, key)) {
            line.value = text;
            return;
        }
    }
    // New entries go after the last entry, before trailing blank lines of the section.
    qsizetype at = target->lines.size();
    while (at > 0 && !target->lines[at - 1].isEntry && target->lines[at - 1].text.trimmed().isEmpty())
        --at;
    target->lines.insert(at, Line{true, key, text, {}});
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Section& section : sections_)
        if (!section.name.isNull())
            names.append(section.name);
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    if (const Section* found = findSection(section))
        for (const Line& line : found->lines)
            if (line.isEntry)
                names.append(line.key);
    return names;
}

QString IniFile::serialize() const {
    QString text;
    for (const Section& section : sections_) {
        if (!section.name.isNull())
            text += QLatin1Char('[') + section.name + QLatin1String("]\n");
        for (const Line& line : section.lines)
            text += (line.isEntry ? line.key + QLatin1Char('=') + line.value : line.text) + QLatin1Char('\n');
    }
    return text;
}

void IniFile::save(QFileDevice::Permissions permissions) const {
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        throw IniFileError(QStringLiteral("Klasör oluşturulamadı: %1").arg(info.absolutePath()));
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        throw IniFileError(QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)").arg(path_, file.errorString()));
    // Set on the temporary file, so the file never exists with wider permissions.
    file.setPermissions(permissions);
    file.write(serialize().toUtf8());
    if (!file.commit())
        throw IniFileError(QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)").arg(path_, file.errorString()));
}
