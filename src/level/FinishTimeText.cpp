/*
 * Each frame, takes the finish record of the scene's registered route, formats it and puts it in
 * the Text on the same object; with no route the line is empty.
 */
#include "level/FinishTimeText.h"

#include "level/CheckpointController.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace hw {

void FinishTimeText::Update() {
  Text* text = gameObject()->GetComponent<Text>();
  if (!text) return;
  const CheckpointController* route = CheckpointController::instance(engine());
  std::string line = route ? FinishRecordLine(route->finish_record()) : std::string();
  if (text->text != line) text->text = line;
}

void FinishTimeText::Describe(TypeBuilder&) {}

}  // namespace hw
