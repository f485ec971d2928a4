// What the desktop program checks before the game starts: that the writable folder can take
// files and that the asset pack is a pack. An unusable folder or a folder that is not a pack
// is one clear message and an exit status of its own; a pack with a few damaged or missing
// files is named once on standard error and the game plays on (their pictures show the
// visible fallback), since a studio's damaged file must not stop a child's game.
#pragma once
#include <cstdio>
#include <string>

constexpr int kExitBadWritable = 4;  // the writable folder cannot be made or takes no file
constexpr int kExitBadPack = 5;      // the asset pack is missing or not a pack

// Makes the folder if need be: its last level only, unless it is the platform's default,
// whose parents are made too. False with the reason ("it is not a folder").
bool prepareWritableDir(const std::string& dir, bool isDefault, std::string& error);

// 0, or the exit status above, having printed why on err ("pebblewick: ...").
int checkStartup(const std::string& assets, const std::string& writable, bool writableIsDefault, std::FILE* err);
