/*
 * Adds and removes dialogs in the engine's shared list as they are enabled and disabled, listing
 * none twice.
 */
#include "platform/ui/ModalDialog.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace hw {

void ModalDialog::OnEnable() {
  auto& d = engine().services().Get<ModalDialogs>();
  if (std::find(d.enabled.begin(), d.enabled.end(), this) == d.enabled.end()) d.enabled.push_back(this);
  ++d.changes;
}

void ModalDialog::OnDisable() {
  auto& d = engine().services().Get<ModalDialogs>();
  std::erase(d.enabled, this);
  // A dialog closed and reopened can leave the list as it was; the count still shows that
  // something happened.
  ++d.changes;
}

void ModalDialog::Describe(TypeBuilder& t) {
  t.Field("firstFocus", &ModalDialog::firstFocus);
}

}  // namespace hw
