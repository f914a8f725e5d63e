#pragma once

#include <QFileDevice>
#include <QList>
#include <QString>
#include <optional>

// A settings file in the Windows INI form: "[Section]" lines followed by "key=value" lines.
// Sections and keys are found without regard to case, keys may hold blanks and Turkish
// letters as they are. The file is read as UTF-8, or as Windows-1254 when it is not valid
// UTF-8 (files of older stations), and always written as UTF-8. Lines that are neither a
// section nor an entry (comments, damaged lines) are kept as they are, so that a damaged
// file loses nothing else when it is written back.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // Reads the file; a missing file gives an empty one. Throws IniFileError when the file
    // exists but cannot be read.
    void load();

    // The value of the first entry of the first matching section, or nothing. Blanks around
    // section and key names do not count, as the file does not keep them.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Replaces the first matching entry, or adds it at the end of the section (which is
    // added at the end of the file when missing).
    void setValue(const QString& section, const QString& key, const QString& value);

    // Removes every entry of the section (its header and other lines stay), so that it can be
    // written anew in its place.
    void clearSection(const QString& section);

    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Writes the file atomically (a temporary file renamed over it), creating its folder.
    // Throws IniFileError when it cannot be written.
    void save(QFileDevice::Permissions permissions = defaultPermissions()) const;

    static QFileDevice::Permissions defaultPermissions();
    static QFileDevice::Permissions ownerOnlyPermissions();

    // Decodes file contents: UTF-8 (with or without a byte order mark), UTF-16 with a byte
    // order mark, or Windows-1254 when the bytes are not valid UTF-8.
    static QString decode(const QByteArray& bytes);

private:
    struct Line {
        bool isEntry = false;
        QString key;   // entries only
        QString value; // entries only
        QString text;  // other lines, as read
    };
    struct Section {
        QString name; // the null string for lines above the first section
        QList<Line> lines;
    };

    void parse(const QString& text);
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    QString serialize() const;

    QString path_;
    QList<Section> sections_;
};
