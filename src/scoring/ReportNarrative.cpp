// Text taken from the narrative files and the invalid-test text, and the scale notes.
#include "scoring/NarrativeFiles.h"
#include "scoring/ReportComposer.h"

namespace voxa {

Status ReportComposer::WriteScaleNarrative(int scale) {
  // The one percentile picks the range shown, the percentile printed and the narrative section
  // read, so all three agree.
  const int p = s_.Percentile[scale];
  const int range = RiskRange(p);
  const QString section = RiskSectionName(p, data_.texts.RangeNames[range]);

  out_.Blanks(7).Text(data_.texts.ScaleNames[scale]).Text(" SCALE RISK RANGE: ").Text(data_.texts.RangeNames[range]);
  // Column(61) ends the line first when the scale and range names already reach column 61, and the
  // percentile then starts a new line.
  out_.Column(61).Text("RISK PERCENTILE:").Text(QString::number(p)).End();
  LineCount += 1;

  // A missing section, a section without END, or text after the last END fails the whole report
  // with that file's error.
  auto lines = ReadNarrativeSection(data_.NarrativePaths[scale], section, data_.narrativeFiles.get());
  if (!lines) return lines.error();
  for (const QString& line : *lines) {
    out_.Blanks(8).Text(line).End();
    CountLineWithBreak();
  }
  return Status::Ok();
}

void ReportComposer::WriteScaleNote(int kind) {
  BlankLine();
  if (kind == 1) {
    LineAt7("This scale is  inaccurate  and  not  scorable  because  the  respondent");
    LineAt7("omitted or skipped an excessive number of items.");
  } else {
    LineAt7("The truthfulness Scale is inaccurate  because  there  were an excessive");
    LineAt7("number of True responses in Section 1.");
  }
  LineCount += 3;
  if (LineCount < 58) {
    BlankLine();
    LineCount += 1;
  }
}

Status ReportComposer::WriteInvalidTestText() {
  auto lines = ReadInvalidTestText(data_.InvalidTestPath, data_.narrativeFiles.get());
  if (!lines) return lines.error();
  // LineCount is set to 1 here rather than advanced.
  LineCount = 1;
  for (const QString& line : *lines) {
    LineAt7(line);
    LineCount += 1;
  }
  BlankLine();
  LineCount += 1;
  return Status::Ok();
}

}  // namespace voxa
