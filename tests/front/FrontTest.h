// Fixture for the front screens: GameTest plus a record of the calls made to the host, the
// centre of a node on screen (to tap it), and screenshots for looking at by hand.
#pragma once
#include <string>
#include <vector>

#include "bridge/StandInHost.h"
#include "support/GameTest.h"

class FrontTest : public GameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  int hostCount(const std::string& method) const;
  std::vector<std::string> hostMethods() const;  // in call order
  pw::Vec2 centre(const std::string& nodeName) const;  // world box centre, design units
  // PNG of the current frame under /tmp when PW_SCREENSHOTS is set (for looking at).
  void screenshot(const std::string& name) const;

  std::vector<HostCall> hostCalls;
};
