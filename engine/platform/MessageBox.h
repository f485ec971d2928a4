// The platform message box. Here it is logged (tag "MessageBox") and reported to an observer;
// a host with a real dialog can set the observer to show one.
#pragma once
#include <functional>
#include <string>

namespace pw {

using MessageBoxObserver = std::function<void(const std::string& title, const std::string& text)>;
void messageBox(const std::string& text, const std::string& title);
void setMessageBoxObserver(MessageBoxObserver o);

}  // namespace pw
