// Critical errors at the interpreter: Abort and Fail both fail the operation (there is
// no program of our own to abort), Retry and Ignore are passed on.
#include "platform/command/critical_error.h"

#include <string>

#include "platform/command/messages.h"
#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/text/letter_case.h"

namespace command {

namespace {

const char* kindText(dos::CriticalKind kind) {
  switch (kind) {
    case dos::CriticalKind::WriteProtect: return kWriteProtectError;
    case dos::CriticalKind::NotReady: return "Not ready";
    case dos::CriticalKind::GeneralFailure: break;
  }
  return kGeneralFailure;
}

}  // namespace

dos::CriticalAnswer askCriticalError(dos::CriticalKind kind, int drive, bool writing) {
  console::out("\r\n");
  console::outLine(std::string(kindText(kind)) + (writing ? " writing drive " : " reading drive ") +
          static_cast<char>('A' + drive));
  console::out("Abort, Retry, Ignore, Fail?");
  for (;;) {
    auto key = console::readConsoleKey();
    if (!key) {
      console::out("\r\n");
      return dos::CriticalAnswer::Fail;  // nobody to answer
    }
    char c = text::upper(static_cast<char>(key->code));
    if (c == 'A' || c == 'R' || c == 'I' || c == 'F') {
      console::out(std::string(1, c) + "\r\n");
      if (c == 'R') return dos::CriticalAnswer::Retry;
      if (c == 'I') return dos::CriticalAnswer::Ignore;
      return dos::CriticalAnswer::Fail;
    }
  }
}

}  // namespace command
