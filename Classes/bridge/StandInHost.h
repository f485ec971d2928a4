// The host where there is no Java host (the desktop, the tests): it answers for the Java host
// by its method names, all of them had unless told otherwise, and logs each call as the Java
// host would have received it (tag "HostBridge"), the full path of a shared picture beside it.
#pragma once
#include <functional>

#include "app/Host.h"
#include "bridge/HostCalls.h"

class StandInHost : public Host {
 public:
  using Answer = std::function<bool(const HostCall& call)>;  // true: the host has that method
  void setAnswer(Answer a) { answer_ = std::move(a); }        // none: it has every method
  bool ask(const HostRequest& request) override;

 private:
  Answer answer_;
};

StandInHost& standInHost();
