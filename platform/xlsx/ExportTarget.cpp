/*
 * Writes an export under a hidden temporary name beside the final path, then moves it into place.
 * The constructor creates the temporary file, and Commit renames it over the final name. The
 * destructor deletes the temporary file unless Commit succeeded, so an export that never commits
 * leaves only what was under the final name before.
 */
#include "ExportTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

ExportTarget::ExportTarget(const QString& finalPath) : final_(finalPath) {
    const QFileInfo info(finalPath);
    // QTemporaryFile replaces the X's with random characters: "/out/list.xlsx" gets
    // "/out/.list.xlsx.k3Pq9z.tmp". The leading dot hides it, and it sits in the final file's own
    // folder.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX.tmp"));
    // The file must outlive this local QTemporaryFile; removing it is left to the destructor.
    file.setAutoRemove(false);
    if (!file.open()) {
        error_ = QStringLiteral("Dosya oluşturulamadı : %1 (%2)").arg(finalPath, file.errorString());
        return;
    }
    temporary_ = file.fileName();
    // These rights stay with the file through the rename, so the export can be read by others and
    // written only by its owner.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

ExportTarget::~ExportTarget() {
    if (!committed_ && !temporary_.isEmpty())
        QFile::remove(temporary_);
}

QString ExportTarget::Commit() {
    if (temporary_.isEmpty())
        return error_;
    // rename() replaces a file under the final name in one step.
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(final_).constData()) != 0)
        return QStringLiteral("Dosya kaydedilemedi : %1 (%2)")
            .arg(final_, QString::fromLocal8Bit(std::strerror(errno)));
    committed_ = true;
    return QString();
}
