#pragma once
// The main window up and active over a client file of the clients given, as after start-up.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/UiFixture.h"
#include "shell/frmMainMenu.h"

namespace voxa {

struct MainMenuFixture : UiFixture {
  std::unique_ptr<frmMainMenu> window;
  int exits = 0;

  explicit MainMenuFixture(const std::vector<ClientRecord>& clients) {
    LoadClients(clients);
    window = std::make_unique<frmMainMenu>(ui);
    window->onExit = [this] { ++exits; };
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("main window not active");
    window->Activate();
  }
  QPushButton* Button(int i) { return window->menu().Button(i); }
};

}  // namespace voxa
