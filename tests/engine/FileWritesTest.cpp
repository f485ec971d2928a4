// Writes made and written on a worker: order, the clock that bounds the wait, the frame a result
// comes back at in fixed steps, failures, and a write in flight at a pause or at shutdown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/FileWrites.h"
#include "platform/Harness.h"
#include "scene/Director.h"

using namespace pw;
namespace fs = std::filesystem;

namespace {
class FileWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto t = (fs::temp_directory_path() / "pwwrites-XXXXXX").string();
    dir = mkdtemp(t.data());
    dir += "/";
    setLogObserver([this](const std::string&, const std::string& text) { events.push_back("log " + text); });
    FileUtils::shared().setWriteObserver([this](const std::string& path, bool ok) {
      events.push_back("file " + fs::path(path).filename().string() + (ok ? " ok" : " failed"));
    });
  }
  void TearDown() override {
    FileUtils::shared().setKeeper(nullptr);
    FileWrites::shared().finish();
    FileWrites::shared().setHandback(FileWrites::Handback::AsSoonAsDone);
    FileWrites::shared().setPace(FileWrites::Pace::Worker);
    setLogObserver(nullptr);
    FileUtils::shared().setWriteObserver(nullptr);
    fs::remove_all(dir);
  }
  static FileWrites::Make bytes(std::string text) {
    return [text](std::vector<uint8_t>& out) {
      out.assign(text.begin(), text.end());
      return std::string();
    };
  }
  FileWrites::Done note(const std::string& what) {
    return [this, what](bool ok) { events.push_back("done " + what + (ok ? " ok" : " failed")); };
  }
  static std::string read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::string dir;
  std::vector<std::string> events;
};
}  // namespace

TEST_F(FileWritesTest, ResultsComeBackInOrderAtAPollAndAreWaitedForOnlyOnceDue) {
  FileWrites& w = FileWrites::shared();
  w.poll(10.0);
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  w.write(dir + "a.png", [open](std::vector<uint8_t>& out) {
    open.wait();
    out = {'1'};
    return std::string();
  }, note("first"));
  w.write(dir + "a.png", bytes("second"), note("second"));
  w.write(dir + "missing/b.png", bytes("x"), note("third"));

  w.poll(10.0 + FileWrites::kWaitAfter / 2);  // the first is held: nothing is told, nothing waits
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(w.busy());

  gate.set_value();
  w.poll(10.0 + FileWrites::kWaitAfter);  // due: waited for, whatever the worker's speed
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0], "file a.png ok");
  EXPECT_EQ(events[1], "done first ok");
  EXPECT_EQ(events[2], "file a.png ok");
  EXPECT_EQ(events[3], "done second ok");
  EXPECT_EQ(events[4].rfind("log cannot write " + dir + "missing/b.png: ", 0), 0u) << events[4];
  EXPECT_EQ(events[5], "file b.png failed");
  EXPECT_EQ(events[6], "done third failed");
  EXPECT_FALSE(w.busy());
  EXPECT_EQ(read(dir + "a.png"), "second") << "two writes of one file land in the order asked";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "a temporary file was left";
}

// Frames of 1/60 s from t = 10 until the write asked at t = 10 is told: on the clock, the frame
// the clock fixes whether the worker is done at once or late; as soon as done, the next frame.
TEST_F(FileWritesTest, OnTheClockAResultComesBackAtTheSameFrameHoweverFastTheWorker) {
  struct Case {
    FileWrites::Handback handback;
    FileWrites::Pace pace;
    int lateMs;
    int frame;
  };
  const int due = int(FileWrites::kWaitAfter * 60);
  const Case cases[] = {
      {FileWrites::Handback::OnTheClock, FileWrites::Pace::AtOnce, 0, due},
      {FileWrites::Handback::OnTheClock, FileWrites::Pace::Late, 300, due},
      {FileWrites::Handback::AsSoonAsDone, FileWrites::Pace::AtOnce, 0, 1},
  };
  FileWrites& w = FileWrites::shared();
  for (const Case& c : cases) {
    w.setHandback(c.handback);
    w.setPace(c.pace, c.lateMs);
    w.poll(10.0);
    int toldAt = -1, frame = 0;
    w.write(dir + "g.png", bytes("g"), [&](bool ok) {
      EXPECT_TRUE(ok);
      toldAt = frame;
    });
    while (toldAt < 0 && frame < 60) w.poll(10.0 + ++frame / 60.0);
    EXPECT_EQ(toldAt, c.frame) << "late by " << c.lateMs << " ms";
    EXPECT_EQ(read(dir + "g.png"), "g");
  }
}

// A launch after another starts the clock at 0: a write it asks before its first frame is due
// by its own clock, not held until the clock gets back to where the last launch left it.
TEST_F(FileWritesTest, AWriteAskedRightAfterADirectorResetIsDueByTheNewClock) {
  FileWrites& w = FileWrites::shared();
  w.setHandback(FileWrites::Handback::OnTheClock);
  Director* d = Director::shared();
  Harness h;
  h.frames(600);
  d->reset();
  bool told = false;
  w.write(dir + "h.png", bytes("h"), [&](bool) { told = true; });
  h.frames(int(FileWrites::kWaitAfter * 60) + 1);
  EXPECT_TRUE(told);
  d->reset();
}

TEST_F(FileWritesTest, BytesThatCannotBeMadeAreAFailedWriteAndLeaveTheOldFile) {
  std::ofstream(dir + "c.png") << "old";
  FileWrites::shared().write(dir + "c.png", [](std::vector<uint8_t>&) { return std::string("PNG encoding failed"); },
                             note("c"));
  FileWrites::shared().finish();
  EXPECT_EQ(events, (std::vector<std::string>{"log cannot write " + dir + "c.png: PNG encoding failed",
                                              "file c.png failed", "done c failed"}));
  EXPECT_EQ(read(dir + "c.png"), "old");
}

// The host's pause and the process end both finish the writes: a slow one is whole on disk
// when they return, and what its done asks for is written too.
TEST_F(FileWritesTest, AWriteInFlightIsWholeOnDiskAfterFinishOrTheWritesGoing) {
  const std::string big(8 << 20, 'p');
  auto slow = [big](std::vector<uint8_t>& out) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out.assign(big.begin(), big.end());
    return std::string();
  };
  FileWrites::shared().write(dir + "d.png", slow, [&](bool ok) {
    EXPECT_TRUE(ok);
    FileWrites::shared().write(dir + "e.png", bytes("after"), note("e"));
  });
  FileWrites::shared().finish();
  EXPECT_EQ(read(dir + "d.png"), big);
  EXPECT_EQ(read(dir + "e.png"), "after");
  EXPECT_FALSE(FileWrites::shared().busy());

  {
    FileWrites own;  // as at exit: no poll comes any more
    own.write(dir + "f.png", slow, nullptr);
  }
  EXPECT_EQ(read(dir + "f.png"), big);
}

// A folder whose files a slower store must take as well (the browser's IndexedDB): a write is
// done only at the store's answer, whether the frame's poll or a pause comes first, the next
// one goes to the store only then, and a refusal is a failed write with the store's line.
TEST_F(FileWritesTest, WithAKeeperAWriteIsDoneOnlyWhenTheKeeperAnswered) {
  std::vector<std::pair<std::string, FileUtils::Answer>> asked;
  FileUtils::shared().setKeeper([&](const std::string& path, FileUtils::Answer a) {
    asked.emplace_back(fs::path(path).filename().string(), std::move(a));
  });
  FileWrites& w = FileWrites::shared();
  w.write(dir + "g.png", bytes("one"), note("g"));
  w.write(dir + "h.png", bytes("two"), note("h"));
  w.poll(100.0);  // long past due: a keeper is not waited for
  w.finish();     // nor at a pause
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "g.png");
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(w.awaitingKeeper());

  asked[0].second(false, "cannot write g.png: the store is full");
  EXPECT_TRUE(events.empty()) << "told at a poll, on the frame's thread";
  w.poll(100.0);
  ASSERT_EQ(asked.size(), 2u) << "the second goes to the keeper once the first answered";
  EXPECT_EQ(events, (std::vector<std::string>{"log cannot write g.png: the store is full", "file g.png failed",
                                              "done g failed"}));
  asked[1].second(true, "");
  w.poll(100.0);
  EXPECT_EQ(events.back(), "done h ok");
  EXPECT_FALSE(w.busy());
  EXPECT_FALSE(w.awaitingKeeper());

  // A write made on the frame's thread says only that the folder has it; the answer is told later.
  events.clear();
  EXPECT_TRUE(FileUtils::shared().writeFileAtomic(dir + "settings.txt", "k=v", 3));
  EXPECT_TRUE(events.empty());
  ASSERT_EQ(asked.size(), 3u);
  asked[2].second(false, "cannot write settings.txt: refused");
  EXPECT_EQ(events, (std::vector<std::string>{"log cannot write settings.txt: refused", "file settings.txt failed"}));
  FileUtils::shared().setKeeper(nullptr);
}
