/*
 * Creates the data folders a first start offers: suggested paths under the home folder, an empty
 * private data folder, or one seeded from the shipped demo client file. Both makers first build
 * the folder chain private, then add a client file only when none is there.
 */
#include "base/NewDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/ClientFile.h"
#include "base/FileIO.h"

namespace voxa {

QString SuggestedDataFolder() { return QDir::homePath() + QStringLiteral("/VOXA-data"); }

QString SuggestedDemoFolder() { return QDir::homePath() + QStringLiteral("/VOXA-demo"); }

QString ShippedDemoFolder(const QString& shippedDir) { return QDir(shippedDir).filePath(QStringLiteral("demo")); }

Status MakeDataFolder(const QString& path) {
  if (Status s = MakePrivateFolders(path, QStringLiteral("the data folder")); !s) return s;
  return CreatePrivateFile(ClientFile::PathIn(path), QStringLiteral("the client file"));
}

Status CopyDemoClients(const QString& shippedDemoFolder, const QString& path) {
  if (Status s = MakePrivateFolders(path, QStringLiteral("the data folder")); !s) return s;
  const QString target = ClientFile::PathIn(path);
  // A client file already in the folder is kept as the user left it; the demo file is not read at
  // all then.
  if (QFileInfo::exists(target)) return {};
  auto demo = ReadWholeFile(ClientFile::PathIn(shippedDemoFolder), QStringLiteral("the demo client file"));
  if (!demo) return demo.error();
  // A new file is private (FileIO's default mode for a file that is new).
  return WriteFileAtomically(target, *demo, QStringLiteral("the client file"));
}

}  // namespace voxa
