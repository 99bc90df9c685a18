#pragma once
// The three lists of the client information form (sex, ethnicity/race, education): their
// items, the keys a typed text selects them by, and the keys each list takes.
#include <QString>
#include <QStringList>

namespace voxa {

enum class InfoList { Gender, Race, Education };

// The item texts; an item's position is its stored code.
const QStringList& ListItems(InfoList list);

// SelectByTypedText: the first item, in item order, whose code digit equals the whole text or
// whose key equals the text's leading characters in capitals; -1 when none does (the list
// then opens its drop-down).
int SelectByTypedText(InfoList list, const QString& text);

// The characters a list takes from the keyboard: its code digits and "N" in either case.
bool ListKeyAllowed(InfoList list, QChar typed);

}  // namespace voxa
