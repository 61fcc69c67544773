/*
 * Writes the looked-up text and its matching font into a UIText and repeats that on language
 * changes. SetKey, OnEnable and the change event all end in Refresh, so one place decides what is
 * shown. The subscription lasts from OnEnable to OnDisable.
 */
#include "lang/LocalizedText.h"

#include "engine/core/SceneObject.h"
#include "engine/lang/Localization.h"
#include "engine/ui/UIText.h"
#include "lang/MyLangage.h"
#include "lang/TextExtends.h"

LocalizedText* LocalizedText::Attach(engine::SceneObject* obj, std::string key, std::string suffix) {
  if (!obj) return nullptr;
  auto* localized = obj->GetComponent<LocalizedText>();
  if (!localized) localized = obj->AddComponent<LocalizedText>();
  localized->SetKey(std::move(key), std::move(suffix));
  return localized;
}

void LocalizedText::Awake() {
  text_ = gameObject().GetComponent<engine::UIText>();
  if (text_) text_->shrinkToFit = true;
}

void LocalizedText::SetKey(std::string key, std::string suffix) {
  key_ = std::move(key);
  suffix_ = std::move(suffix);
  Refresh();
}

void LocalizedText::Refresh() {
  // Looking again here lets SetKey work even if Awake has not found the text yet.
  if (!text_) text_ = gameObject().GetComponent<engine::UIText>();
  if (!text_ || key_.empty()) return;
  text_->shrinkToFit = true;
  text_->SetText(MyLangage::Text(key_) + suffix_);
  TextExtends::ChangeFont(text_);
}

void LocalizedText::OnEnable() {
  // Catches up with any switch made while the object was inactive and unsubscribed.
  Refresh();
  runtime_ = engine::Localization::TryGet();
  // The callback holds a bare this, so OnDisable has to remove it before the component goes away.
  if (runtime_) handle_ = runtime_->onLanguageChanged.Add([this](const std::string&) { Refresh(); });
}

void LocalizedText::OnDisable() {
  // Only the tables it subscribed to, and only while they still belong to the running engine.
  if (runtime_ && handle_ && engine::Localization::TryGet() == runtime_) runtime_->onLanguageChanged.Remove(handle_);
  runtime_ = nullptr;
  handle_ = 0;
}
