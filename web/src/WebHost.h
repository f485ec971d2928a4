// The game's host in the browser: every call the game makes into the Java host goes through
// the engine's Java bridge to the page's JavaScript host (`Module.pebblewickHost.call`), which
// answers whether it has the method; the page calls the host's native callbacks back through
// the exports in WebExports.cpp.
#pragma once

void attachWebHost();
