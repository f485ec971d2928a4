// A fixture for tests that launch the game through the host entry, as a host does;
// each test ends the "process" again so the next one launches afresh.
#pragma once
#include "app/HostEntry.h"
#include "support/GameTest.h"

class ShellTest : public GameTest {
 protected:
  void TearDown() override {
    hostEntry::endProcess();
    GameTest::TearDown();
  }
  void launch() {
    hostEntry::surfaceCreated(768, 1024);
    h.frames(1);
  }
};
