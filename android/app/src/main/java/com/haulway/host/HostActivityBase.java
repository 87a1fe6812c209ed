package com.haulway.host;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.WindowManager;

import com.haulway.bridge.HaulwayBridge;

import org.libsdl.app.SDLActivity;

/**
 * The Android base of the host activity: SDL's activity (window surface, GL ES context, input,
 * audio, and SDL_main of libmain.so on its "SDLThread"), plus what the game's contract asks of the
 * host: the player class points at the running activity, and the host operations, which arrive on
 * the game's thread, run on the UI thread. On the desktop a stand-in of the same name
 * (src/platform/android/java-desktop) takes this one's place.
 */
public class HostActivityBase extends SDLActivity {
  /** libSDL2.so first, then the game (libmain.so); the other libraries load as their dependents. */
  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", "main"};
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    super.onCreate(savedInstanceState);
    HaulwayPlayer.currentActivity = this;
    HaulwayHostActivity.setListener(new AndroidHostListener(this));
    passSafeArea();
  }

  /**
   * The game draws under the display's cut-out (its backgrounds fill the screen) and keeps its
   * controls clear of it: the window's safe insets go to the game each time they change.
   */
  private void passSafeArea() {
    if (Build.VERSION.SDK_INT < Build.VERSION_CODES.P) return;  // no cut-outs before Android 9
    WindowManager.LayoutParams attributes = getWindow().getAttributes();
    attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
    getWindow().setAttributes(attributes);
    getWindow().getDecorView().setOnApplyWindowInsetsListener((view, insets) -> {
      DisplayCutout cutout = insets.getDisplayCutout();
      try {
        if (cutout == null) HaulwayBridge.setSafeArea(0, 0, 0, 0);
        else HaulwayBridge.setSafeArea(cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(),
                                       cutout.getSafeInsetRight(), cutout.getSafeInsetBottom());
      } catch (UnsatisfiedLinkError notLoadedYet) {
        // The game's library binds the bridge when it loads; the next insets reach it.
      }
      return view.onApplyWindowInsets(insets);
    });
  }

  @Override
  protected void onDestroy() {
    // A newer activity may already have taken the field (singleTask relaunch): leave it then.
    if (HaulwayPlayer.currentActivity == this) HaulwayPlayer.currentActivity = null;
    super.onDestroy();
  }

  /** Android's UI may only be touched from its UI thread; the game calls from its own. */
  public void runOnHostUiThread(Runnable call) { runOnUiThread(call); }
}
