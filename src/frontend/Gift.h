#pragma once
// The main menu's gift dialog: two offers whose pictures and texts the host supplies as one offer
// data string (SetData). A link offer pays its coins as soon as it is pressed; a video offer puts
// its coins aside, and the host's VideoRewarded pays them once the rewarded video was watched.
//
// The back key while the gift dialog is showing closes the awarded panel first, then the dialog.
// The menu controller runs before Gift within a frame (lower execution order), so on the press
// that closes the dialog the menu still sees it showing and does not send "exit" as well.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace hw {

class CoinsController;
class MenuNavigation;
class GameObject;
class Text;
class TypeBuilder;
struct FieldInfo;

class Gift : public Component {
 public:
  // After the menu controller's back-key check.
  static constexpr int kExecutionOrder = 100;
  // The url of a video offer, shared with the host: an offer whose url is exactly this text is
  // paid by VideoRewarded; any other url makes a link offer.
  static constexpr std::string_view kVideoOfferTag = "haulway:rewarded-video";
  static constexpr std::string_view kFieldSeparator = "<->";
  static constexpr int kFieldCount = 12;
  // What the player is told when an offer's coins could not be saved.
  static constexpr const char* kOfferNotSaved = "The coins of the offer were not paid.";

  // Scene-set.
  Ref<hw::CoinsController> CoinsController;
  // The menu controller, whose gift_dialog_showing this dialog keeps.
  Ref<hw::MenuNavigation> MenuNavigation;
  Ref<GameObject> gift_dialog;
  Ref<GameObject> awarded_panel;
  std::string icon_video;     // pictures under the assets folder
  std::string icon_download;
  std::string icon_follow;
  std::string icon_heart;
  Ref<Image> item1_icon;
  Ref<Text> item1_title;
  Ref<Text> item1_description;
  Ref<Text> item1_button;
  Ref<Image> item2_icon;
  Ref<Text> item2_title;
  Ref<Text> item2_description;
  Ref<Text> item2_button;
  // The offers, as the scene sets them until SetData replaces them.
  std::string icon1, title1, description1;
  int32_t coins1 = 0;
  std::string button1, url1;
  std::string icon2, title2, description2;
  int32_t coins2 = 0;
  std::string button2, url2{kVideoOfferTag};

  void Awake() override;
  void Update() override;

  // Host entry point: twelve fields separated by "<->" (see ParseCoins for the two coins fields).
  // A string with fewer fields stores the ones it has and changes nothing on screen.
  void SetData(std::string data);
  void ShowGiftsDialog();
  void HideAllDialogs();
  void ShowAwardedDialog();
  void HideAwardedDialog();
  void Item1Click();
  void Item2Click();
  // Host entry point: pays what the last video offer pressed put aside.
  void VideoRewarded();

  int32_t coinsPutAside() const { return coins; }
  bool giftDialogShowing() const;

  // A 32-bit whole number in decimal, optionally signed, with white space around it; anything
  // else, or a number out of range, reads 0.
  static int32_t ParseCoins(std::string_view text);
  // `data` cut at every separator; empty fields count.
  static std::vector<std::string_view> SplitFields(std::string_view data);

  static void Describe(TypeBuilder& t);

 private:
  void OfferClick(const char* hostOperation, const std::string& url, int32_t offerCoins);
  void PayOffer(int32_t offerCoins);
  const Sprite& PictureFor(const std::string& kind) const;
  void SetGiftDialogShowing(bool on);

  int32_t coins = 0;  // put aside by the last video offer pressed
  Sprite video_, download_, follow_, heart_;
};

}  // namespace hw
