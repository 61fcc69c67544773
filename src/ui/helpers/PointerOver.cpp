/*
 * Asks the current input; without one the answer is no.
 */
#include "ui/helpers/PointerOver.h"

#include "engine/input/Input.h"

bool PointerOver::IsOverUI() {
  auto* input = engine::Input::Current();
  return input && input->IsPointerOverUI();
}
