package com.haulway.host;

import com.haulway.bridge.HaulwayBridge;

/**
 * The host activity's side of the game's contract: the host operations the game sends, and the
 * host entry points through which the activity calls the game.
 *
 * <p>Host operations are public static void methods, named exactly as the game sends them, with no
 * parameter or one String. The game returns at once whatever they do, and a method that throws
 * is ignored by the game, so each one only hands its call on to the {@link Listener} the app set.
 *
 * <p>Host entry points name a scene object and an operation of a component on it; they are queued
 * and run on the game's main loop between frames, so they may be called from any thread.
 *
 * <p>Host operations arrive on the game's thread (SDL's "SDLThread"), but whatever the listener does
 * with them (an advertisement, finish(), opening a page) belongs on Android's UI thread, so each call
 * is posted there through {@link HostActivityBase#runOnHostUiThread}, in the order the game sent them.
 *
 * <p>{@link HostActivityBase} is the Android project's base class, which extends SDL's activity
 * (org.libsdl.app.SDLActivity), sets {@code HaulwayPlayer.currentActivity = this} in onCreate and
 * clears it in onDestroy. On the desktop a stand-in of the same name takes its place, so that the
 * contract compiles and is tested on a desktop JVM without the Android SDK.
 */
public class HaulwayHostActivity extends HostActivityBase {
  /** What the app does with each host operation; {@code argument} is null for those without one. */
  public interface Listener {
    void onHostOperation(String operation, String argument);
  }

  /** Shows no advertisement: reports it closed at once, since the loading scene waits for that. */
  public static final Listener NO_ADS = (operation, argument) -> {
    if (operation.equals("openad")) closeAd();
  };

  private static volatile Listener listener = NO_ADS;

  public static void setListener(Listener l) { listener = l != null ? l : NO_ADS; }

  private static void handle(String operation, String argument) {
    Listener l = listener;
    Object activity = HaulwayPlayer.currentActivity;
    if (activity instanceof HostActivityBase) {
      ((HostActivityBase) activity).runOnHostUiThread(() -> l.onHostOperation(operation, argument));
    } else {
      l.onHostOperation(operation, argument);
    }
  }

  // --- Host operations (game to host) ---

  /** The loading scene asks for the start-up advertisement; answer with {@link #closeAd()}. */
  public static void openad() { handle("openad", null); }
  /** The main menu has started. */
  public static void start() { handle("start", null); }
  /** The back key in the main menu with no dialog open: end the app. */
  public static void exit() { handle("exit", null); }
  /** The main menu's more-games control. */
  public static void moregames() { handle("moregames", null); }
  /** The garage has started. */
  public static void garageopened() { handle("garageopened", null); }
  /** Play on an owned vehicle, before the level selection loads. */
  public static void garageclosed() { handle("garageclosed", null); }
  /** An open level was picked, before the level loads. */
  public static void levelsclosed() { handle("levelsclosed", null); }
  /** The player left a level's dialogs for the menu, a restart or the next level. */
  public static void gamebreak() { handle("gamebreak", null); }
  /** The gift dialog's first offer was pressed. */
  public static void item1click() { handle("item1click", null); }
  /** The gift dialog's second offer was pressed. */
  public static void item2click() { handle("item2click", null); }
  /** The cross-promotion icon was pressed. */
  public static void iconclick() { handle("iconclick", null); }
  /** A social icon or link was pressed; {@code network} names it ("facebook", ...). */
  public static void opensocial(String network) { handle("opensocial", network); }

  // --- Host entry points (host to game) ---

  /** Scene object names the entry points are sent to; they must match the scenes. */
  public static final String LOADING_START = "LoadingStart";
  public static final String GIFT = "Gift";
  public static final String SOCIAL_REWARD = "SocialReward";
  public static final String SOCIAL_CLICK = "SocialClick";
  public static final String GAME_UI = "HUD";

  /** The start-up advertisement has closed (or none is shown): the menu follows one second later. */
  public static void closeAd() { HaulwayBridge.sendMessage(LOADING_START, "CloseAd", null); }
  /** Fills the gift dialog's two offers: twelve fields separated by "&lt;-&gt;". */
  public static void setGiftData(String data) { HaulwayBridge.sendMessage(GIFT, "SetData", data); }
  /** Opens the menu's gift dialog. */
  public static void showGiftsDialog() { HaulwayBridge.sendMessage(GIFT, "ShowGiftsDialog", null); }
  /** A rewarded video has been watched: pays the video offer last pressed. */
  public static void videoRewarded() { HaulwayBridge.sendMessage(GIFT, "VideoRewarded", null); }
  /** Shows the garage's free-coins button unless every social reward is collected. */
  public static void showGetFreeCoins() { HaulwayBridge.sendMessage(SOCIAL_REWARD, "ShowGetFreeCoins", null); }
  /** Shows the social icons. */
  public static void showSocialIcons() { HaulwayBridge.sendMessage(SOCIAL_CLICK, "ShowSocialIcons", null); }
  /** After an advertisement in a level; the game does nothing with it. */
  public static void afterAdHandle() { HaulwayBridge.sendMessage(GAME_UI, "AfterAdHandle", null); }
}
