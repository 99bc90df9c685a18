#pragma once
// Synthetic scans of filled answer sheets for tests and benchmarks: our sheet drawn from the
// layout, pencil marks on chosen bubbles, then the scanner's part: a turn and a shift of the
// page, noise, and a colour or grey image.
#include <QImage>
#include <QPointF>
#include <QString>
#include <vector>

#include "entry/AnswerGrids.h"
#include "scan/SheetLayout.h"

namespace voxa {

namespace SheetGen {

enum class MarkStyle {
  Full,     // a filled circle of soft pencil
  Faint,    // filled, but pressed lightly: still a mark
  Partial,  // a small dot inside the circle: a mark, lighter than a full one
  Erased,   // the grey smudge an eraser leaves: no mark
};

struct Mark {
  int record = 0;  // 0-based record of "ScanItem"
  int bubble = 0;  // 0-based bubble of that row or column
  MarkStyle style = MarkStyle::Full;
};

// What a client marked, as the reader reports it.
struct Answers {
  int sex = 0;  // 0 none, else 1-based
  int race = 0;
  int education = 0;
  QString id;         // up to 11 characters, digits or "N"
  QString age;        // 2 characters
  QString dob;        // "mmddyy", digits or "N"
  QString responses;  // up to 105 answer codes "0".."4"
};
std::vector<Mark> MarksFor(const Answers& answers);
// 105 answer codes drawn from `seed`: 1 or 2 on the true/false items, 1 to 4 on the others.
QString RandomResponses(quint32 seed);
// A whole sheet of one client: every choice, the ID, an age and a date of birth marked, and
// `responses` as the answers.
Answers SampleAnswers(const QString& responses);

struct ScanSettings {
  double angle = 0;  // degrees the page is turned (positive: clockwise), about the anchor box
  QPointF offset;    // pixels the page is shifted
  bool noise = false;
  bool grey = false;       // an 8-bit grey scan instead of a colour one
  bool blankPage = false;  // a page with nothing printed on it
  quint32 seed = 1;
  int dpi = 100;  // the scan's resolution: the page is 8.5 x 14 inches at it
};

// A scan of the legal page: 850 x 1400 pixels at 100 dpi. The sheet is printed in `sections`
// (those of the answer-entry grid), or in the sections the layout shows when none are given.
QImage DrawFilledSheet(const std::vector<ScanLocation>& layout, const std::vector<Mark>& marks,
                       const ScanSettings& scan, const std::vector<AnswerGrid>& sections = {});

// Pencil marks on a printed sheet scanned upright at any resolution (a page of the blank
// sheet's PDF, for instance): the page's width gives the scale.
void FillIn(QImage& page, const std::vector<ScanLocation>& layout, const std::vector<Mark>& marks, quint32 seed = 1);

// A scan of a page that is not the answer sheet: a letter in bold type from edge to edge.
QImage PageOfText();

}  // namespace SheetGen

}  // namespace voxa
