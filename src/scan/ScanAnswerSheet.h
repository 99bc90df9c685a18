#pragma once
// The scanner road of a new client: the client's name, one answer sheet from the scanner (or
// from a scanned image file), its marks read, the details read confirmed in the client
// information form and the answers reviewed in the answer grid. The windows of other
// subsystems are reached through the roads the caller hands in.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace voxa {

struct UiContext;

// The client's details as read from the sheet, as the client information form takes them.
struct ScannedDetails {
  QString name;  // as typed at the name prompt
  QString id;    // 11 characters, each a digit or "N"
  QString age;   // computed from the date of birth, "N" without one
  QString sex;   // list positions: "0" none, else the 1-based choice
  QString race;
  QString education;
  QString dob;  // "mm/dd/yyyy"
};

struct ScanRoads {
  // The name prompt: the name typed, or nothing when cancelled.
  std::function<std::optional<QString>(QWidget* parent)> askClientName;
  // The client information form, opened for a new client in scan mode and filled with the
  // details; true when they were confirmed.
  std::function<bool(QWidget* parent, const ScannedDetails& details)> confirmClient;
  // The answer grid in scan mode for the current client, whose record holds the answers read.
  std::function<void(QWidget* parent)> reviewAnswers;
  // Brings the main window back once a sheet has been read.
  std::function<void()> restoreMainWindow;
};

// `parent` is the window the workflow runs over; it is kept painted during the read.
void ScanAnswerSheet(UiContext& ui, QWidget* parent, const ScanRoads& roads);

}  // namespace voxa
