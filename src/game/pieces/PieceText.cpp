/*
 * Looks up a key's text, with the key itself as fallback.
 */
#include "game/pieces/PieceText.h"

#include "engine/lang/Localization.h"

std::string PieceText::Get(std::string_view key) {
  if (auto* lang = engine::Localization::TryGet()) return lang->Get(key);
  return std::string(key);
}
