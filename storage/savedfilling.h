#pragma once

#include "form/declaration.h"

#include <QByteArray>
#include <QString>

#include <optional>

class TLbRijndael;

// The one saved filling of the declaration: its field values, encrypted under a password the user
// types, in the file "KRVR11007.txt" of a given folder (the program passes the one
// storage/fillinglocation.h chooses).
class SavedFilling
{
public:
    // A load that finds no file in the folder reads the one in the fallback folder, when one is given.
    SavedFilling(TLbRijndael &cipher, const QString &folder, const QString &loadFallbackFolder = QString());

    // Asks for a password and replaces the file with the declaration's values encrypted under it.
    // Cancelling the password box, or declining to replace another copy's save, cancels the save. Throws,
    // with the system's reason, when not every byte reached the disk; the previous file then stays as it
    // was. A new file is readable by its owner only. True when the file was written, false when the save
    // was cancelled.
    bool SaveFilling(const Declaration &declaration);

    // Asks for the password, then reads the file: the base declaration with the values the file gives
    // it. Nothing when the password box is cancelled, or when the file is missing or the password
    // wrong, which an information box reports. A file that cannot be read, decrypted or converted throws.
    std::optional<Declaration> LoadFilling(const Declaration &base);

    QString filePath() const;

    // What the file held when this window last loaded it or saved into it, if it did. Before a save
    // replaces a file that holds something else (another copy of the program saved there since), the
    // user is asked first.
    const std::optional<QByteArray> &knownContent() const { return m_knownContent; }
    void setKnownContent(const std::optional<QByteArray> &content) { m_knownContent = content; }

private:
    bool changedSinceKnown() const;

    TLbRijndael &m_cipher;
    QString m_folder;
    QString m_loadFallbackFolder;
    std::optional<QByteArray> m_knownContent;
};

// The load after the file has been read: its bytes decrypted under the password and, when the marker
// line shows the password right, the base declaration with the values they give it; nothing for a
// wrong password. A file larger than a filling can be, a text the cipher refuses and a plaintext cut
// short fail with "Invalid file format" (or the cipher's own failure).
std::optional<Declaration> loadFileContent(TLbRijndael &cipher, const QString &password, const QByteArray &content,
                                           const Declaration &base);
