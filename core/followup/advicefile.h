#pragma once
// The advice file Conseils.vlx and its backup: plain Windows-1252 text without header,
// lines separated by CR LF, read and written whole.
//
// Reading: every CR LF, every CR alone and every LF alone is one line break (LF CR is
// two); line breaks become CR LF; a NUL byte ends the text; an empty file is an empty
// text. Writing: the text exactly as it is, with no line break added after the last
// line; an empty text is a file of 0 bytes. The write is atomic where it can be: the new
// content goes to a temporary file in the same folder that replaces the old file only
// once it is whole, so a failed write leaves the previous file as it was; the new file
// keeps the owner, group and permissions of the old one as far as the system allows.
// Where no temporary file can be made (a folder that lets its files be written but no
// file be made), and for a file with several names (hard links), which must all give
// the new text, the file is rewritten in place instead: what is longer than the old text
// written past it and synced first (a full disk then leaves the file as it was, cut back to
// its length), then the rest written over the old bytes, cut to its length and synced.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// The name of the advice file, relative to the working folder.
inline constexpr char16_t AdviceFileName[] = u"Conseils.vlx";

// The largest advice text the box holds, in characters, each line break counted as its
// two characters CR LF: the size of the backup of the largest advice file accepted.
// One mebibyte holds some 500 pages of advice; the window still starts with a file that
// large in about half a second, wrapping and counting its lines.
inline constexpr qsizetype AdviceCapacity = qsizetype(1024) * 1024;

// The file name with its extension replaced by ".bak" (one added when it has none):
// "Conseils.vlx" gives "Conseils.bak".
QString BackupFileName(const QString &fileName);

// Feeds the bytes of an advice file through the reading rules, piece by piece, so that
// a file is never held whole before it is known to fit the box.
class AdviceLineBreaks
{
public:
    // Appends to `text` the CR LF text of `bytes`, which continue the bytes fed so far.
    // Returns false once a NUL byte has ended the text: later bytes are to be dropped.
    bool feed(QByteArrayView bytes, QByteArray &text);
    // Ends the text: a CR at the very end is a line break.
    void finish(QByteArray &text);

private:
    bool m_pendingCarriageReturn = false;
    bool m_ended = false;
};

// The advice text (Windows-1252 bytes, CR LF line breaks) of the bytes of an advice file.
QByteArray AdviceTextBytes(QByteArrayView fileBytes);

// Reads an advice file into its text, lines separated by CR LF.
// Throws VolutrixError "Impossible d'ouvrir le fichier <fileName>" when the file is
// missing, is not a file, or cannot be read, and "Le texte dépasse la capacité du mémo"
// when its text is longer than AdviceCapacity.
QString ReadAdviceFile(const QString &fileName);

// Writes `text` (lines separated by CR LF, only characters Windows-1252 holds) to
// `fileName`, replacing the file atomically where it can (see above).
// Throws VolutrixError "Impossible de créer le fichier <fileName>" when the file cannot
// be created or replaced (a folder of that name, a file that nobody may write, even when
// the user could override its permissions, a folder where no file can be made and no
// file to rewrite), and "Erreur d'écriture dans le flux" when writing fails part-way (a
// full disk); either way the previous file is left whole, but for a file rewritten in
// place whose writing fails after it began. A device of that name is written in place.
void WriteAdviceFile(const QString &fileName, const QString &text);

// The same, for a file another program may write meanwhile: `unchanged` is asked at the
// last moment, once the new text is written to the temporary file and on the disk, right
// before it replaces the old file (or right before the old file's first byte is
// overwritten, for a file rewritten in place). When it answers false nothing is replaced
// and the function returns false. What is left is the instant between that answer and
// the replacement, which the system gives no way to close.
bool WriteAdviceFileIfUnchanged(const QString &fileName, const QString &text, const std::function<bool()> &unchanged);
