/*
 * Both calls leave their arguments unread and give nothing back.
 */
#include "frontend/AndroidCaller.h"

namespace AndroidCaller {
void NativeCall::Call(const std::string&) {}
void NativeCall::CallArg(const std::string&, const std::string&) {}
}  // namespace AndroidCaller
