// What the script runner's `state` event shows: the session's state under the names the
// scripts know, and the running screen's own named members. Each screen class registers, once, a function
// that lists its members; the registry is keyed by the class, so it outlives every instance.
// Register from inside a member function (init is the usual place), so the lister may read
// private members:
//   describeScreenMembers<Playarea1>([](const Playarea1& s, const MemberSink& out) {
//     out("selectedTool", s.selectedTool);
//   });
// Not a reflection system: only what a screen chooses to list, read when asked.
#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <variant>

namespace pw {
class Node;
}

using MemberValue = std::variant<int, float, bool>;
using MemberSink = std::function<void(const std::string& name, MemberValue value)>;
using MemberLister = std::function<void(const pw::Node& screen, const MemberSink& out)>;

// Replaces any lister registered for the same class.
void registerScreenMembers(std::type_index screenClass, MemberLister lister);

template <class Screen, class Fn>
void describeScreenMembers(Fn fn) {
  registerScreenMembers(typeid(Screen), [fn](const pw::Node& n, const MemberSink& out) {
    fn(static_cast<const Screen&>(n), out);
  });
}

// Lists the members of screen (its dynamic class); false when that class registered nothing.
bool listScreenMembers(const pw::Node& screen, const MemberSink& out);

struct GameState;

// Every field of the state, by the name the scripts know it by.
void listGameState(const GameState& state, const MemberSink& out);
// The same for the application's state (a fresh one's before there is an application).
void listGameGlobals(const MemberSink& out);
