#pragma once
// The one codec for every byte-oriented file of the program (client file, scoring and report
// texts, REPORT.PRN): Windows-1252, one byte per character.
#include <QByteArray>
#include <QString>

namespace voxa {

namespace Cp1252 {
// Characters outside Windows-1252 become '?', so a field never grows past its width.
QByteArray Encode(const QString& text);
QString Decode(const QByteArray& bytes);
char EncodeChar(QChar c);
QChar DecodeChar(unsigned char byte);
}  // namespace Cp1252

}  // namespace voxa
