#include "frontend/Gift.h"

#include "frontend/MenuNavigation.h"

#include <cctype>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "profile/CoinsController.h"
#include "profile/ProfileAccess.h"
#include "shared/SaveFailureNotice.h"
#include "shared/AndroidCaller.h"

namespace hw {

namespace {

// The cast matters: std::isspace is undefined for a negative char, which bytes above 127 can be.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

// Trims both ends, takes at most one sign, then adds up the digits in 64 bits. " -15 " gives -15,
// while "", "+", "1 5" and "12x" all give 0, so a caller can't tell a bad field from a real zero.
int32_t Gift::ParseCoins(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  bool negative = false;
  if (b < e && (s[b] == '+' || s[b] == '-')) negative = s[b++] == '-';
  if (b == e) return 0;
  // Magnitudes up to 2^31 (the negative limit); checked per digit, so no length can overflow.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t v = 0;
  for (size_t i = b; i < e; ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    v = v * 10 + (s[i] - '0');
    if (v > kLimit) return 0;
  }
  if (negative) return static_cast<int32_t>(-v);
  // 2^31 passes the loop's limit because it is valid as a negative: "-2147483648" is kept, but
  // "2147483648" reads 0.
  return v > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(v);
}

// The result has one more entry than there are separators, so it is never empty: "a<-><->b" gives
// "a", "" and "b". The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Gift::SplitFields(std::string_view data) {
  std::vector<std::string_view> fields;
  size_t from = 0;
  for (size_t at; (at = data.find(kFieldSeparator, from)) != std::string_view::npos; from = at + kFieldSeparator.size())
    fields.push_back(data.substr(from, at - from));
  fields.push_back(data.substr(from));
  return fields;
}

void Gift::Awake() {
  auto load = [this](const std::string& path, Sprite& out) {
    if (path.empty()) return;
    std::string error;
    if (TexturePtr t = Texture::Load(engine().assets(), path, &error))
      out = Sprite::Create(t);
    else
      Debug::LogError(gameObject()->Path() + ": Gift: " + error);
  };
  load(icon_video, video_);
  load(icon_download, download_);
  load(icon_follow, follow_);
  load(icon_heart, heart_);
}

// The views in `f` point into `data`, which lives until the end of the call; assign copies the
// text out of them. Fields past the twelfth are ignored.
void Gift::SetData(std::string data) {
  const std::vector<std::string_view> f = SplitFields(data);
  // The two tables are read by the same index, and exactly one of them is non-null at each
  // position, so the loop can write through `amounts` unchecked when `texts` has null. Index 3
  // goes to coins1 and index 9 to coins2; a new field must be added to both tables and to
  // kFieldCount.
  std::string* const texts[] = {&icon1, &title1, &description1, nullptr, &button1, &url1,
                                &icon2, &title2, &description2, nullptr, &button2, &url2};
  int32_t* const amounts[] = {nullptr, nullptr, nullptr, &coins1, nullptr, nullptr,
                              nullptr, nullptr, nullptr, &coins2, nullptr, nullptr};
  for (size_t i = 0; i < kFieldCount; ++i) {
    if (i >= f.size()) return;  // a short string: what it had is stored, nothing is shown
    if (texts[i])
      texts[i]->assign(f[i]);
    else
      *amounts[i] = ParseCoins(f[i]);
  }
  if (item1_icon) item1_icon->SetSprite(PictureFor(icon1));
  SetText(item1_title, title1);
  SetText(item1_description, description1);
  SetText(item1_button, button1);
  if (item2_icon) item2_icon->SetSprite(PictureFor(icon2));
  SetText(item2_title, title2);
  SetText(item2_description, description2);
  SetText(item2_button, button2);
}

// Any kind not named here, the empty one included, gets the video picture.
const Sprite& Gift::PictureFor(const std::string& kind) const {
  if (kind == "download") return download_;
  if (kind == "follow") return follow_;
  if (kind == "heart") return heart_;
  return video_;
}

// The awarded panel is hidden so that the dialog opens on the offers, not on an earlier award.
void Gift::ShowGiftsDialog() {
  SetGiftDialogShowing(true);
  if (gift_dialog) gift_dialog->SetActive(true);
  if (awarded_panel) awarded_panel->SetActive(false);
}

void Gift::HideAllDialogs() {
  if (awarded_panel) awarded_panel->SetActive(false);
  if (gift_dialog) gift_dialog->SetActive(false);
  SetGiftDialogShowing(false);
}

void Gift::ShowAwardedDialog() {
  if (awarded_panel) awarded_panel->SetActive(true);
}

void Gift::HideAwardedDialog() {
  if (awarded_panel) awarded_panel->SetActive(false);
}

// The host is told of the press for both kinds of offer, before any coins move. The url must match
// the tag exactly to wait for the video; an empty url therefore pays at once.
void Gift::OfferClick(const char* hostOperation, const std::string& url, int32_t offerCoins) {
  AndroidCaller::NativeCall::Call(hostOperation);
  if (url != kVideoOfferTag) {
    PayOffer(offerCoins);
  } else {
    coins = offerCoins;  // replaces whatever an earlier video offer put aside
  }
}

void Gift::Item1Click() { OfferClick("item1click", url1, coins1); }
void Gift::Item2Click() { OfferClick("item2click", url2, coins2); }

// Clearing the amount means a repeated call adds 0 coins until another video offer is pressed.
void Gift::VideoRewarded() {
  PayOffer(coins);
  coins = 0;
}

// A payment is saved before the player is told of it; one that could not be saved is not made.
void Gift::PayOffer(int32_t offerCoins) {
  profile::Change change(engine());
  if (CoinsController) CoinsController->AddCoins(offerCoins);
  if (change.Commit())
    ShowAwardedDialog();
  else
    SaveFailureNotice::Show(engine(), kOfferNotSaved);
}

void Gift::Update() {
  if (!input().BackKeyDown() || !giftDialogShowing()) return;
  if (awarded_panel && awarded_panel->ActiveInHierarchy()) {
    awarded_panel->SetActive(false);
    // Leaving here keeps the same press from also closing the gift dialog below.
    return;
  }
  if (gift_dialog && gift_dialog->ActiveInHierarchy()) HideAllDialogs();
}

// Without a menu controller this is false, so Update then ignores the back key.
bool Gift::giftDialogShowing() const { return MenuNavigation && MenuNavigation->gift_dialog_showing; }

void Gift::SetGiftDialogShowing(bool on) {
  if (MenuNavigation) MenuNavigation->gift_dialog_showing = on;
}

// `coins` is not registered here, so the amount put aside is not among the described fields.
void Gift::Describe(TypeBuilder& t) {
  t.Field("CoinsController", &Gift::CoinsController)
      .Field("MenuNavigation", &Gift::MenuNavigation)
      .Field("gift_dialog", &Gift::gift_dialog)
      .Field("awarded_panel", &Gift::awarded_panel)
      .Field("icon_video", &Gift::icon_video)
      .Field("icon_download", &Gift::icon_download)
      .Field("icon_follow", &Gift::icon_follow)
      .Field("icon_heart", &Gift::icon_heart)
      .Field("item1_icon", &Gift::item1_icon)
      .Field("item1_title", &Gift::item1_title)
      .Field("item1_description", &Gift::item1_description)
      .Field("item1_button", &Gift::item1_button)
      .Field("item2_icon", &Gift::item2_icon)
      .Field("item2_title", &Gift::item2_title)
      .Field("item2_description", &Gift::item2_description)
      .Field("item2_button", &Gift::item2_button)
      .Field("icon1", &Gift::icon1)
      .Field("title1", &Gift::title1)
      .Field("description1", &Gift::description1)
      .Field("coins1", &Gift::coins1)
      .Field("button1", &Gift::button1)
      .Field("url1", &Gift::url1)
      .Field("icon2", &Gift::icon2)
      .Field("title2", &Gift::title2)
      .Field("description2", &Gift::description2)
      .Field("coins2", &Gift::coins2)
      .Field("button2", &Gift::button2)
      .Field("url2", &Gift::url2)
      .Op("SetData", &Gift::SetData)
      .Op("ShowGiftsDialog", &Gift::ShowGiftsDialog)
      .Op("HideAllDialogs", &Gift::HideAllDialogs)
      .Op("ShowAwardedDialog", &Gift::ShowAwardedDialog)
      .Op("HideAwardedDialog", &Gift::HideAwardedDialog)
      .Op("Item1Click", &Gift::Item1Click)
      .Op("Item2Click", &Gift::Item2Click)
      .Op("VideoRewarded", &Gift::VideoRewarded);
}

}  // namespace hw
