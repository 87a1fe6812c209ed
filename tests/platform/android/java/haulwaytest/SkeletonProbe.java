package haulwaytest;

import com.haulway.host.HaulwayHostActivity;
import com.haulway.host.HaulwayPlayer;

/** Puts the host-activity skeleton in place as the running activity and records what it is told. */
public final class SkeletonProbe {
  private SkeletonProbe() {}

  private static final StringBuilder calls = new StringBuilder();

  /** An app's activity: the skeleton's statics are inherited. */
  private static int uiPosts;

  /** The app's activity; on a phone its base posts each call to the UI thread. */
  public static class AppActivity extends HaulwayHostActivity {
    @Override
    public void runOnHostUiThread(Runnable call) {
      ++uiPosts;
      super.runOnHostUiThread(call);
    }
  }

  /** Host operations handed to the UI thread since the last call. */
  public static int takeUiPosts() {
    int n = uiPosts;
    uiPosts = 0;
    return n;
  }

  public static void install(boolean recording) {
    uiPosts = 0;
    HaulwayPlayer.currentActivity = new AppActivity();
    HaulwayHostActivity.setListener(recording ? (op, arg) -> {
      if (calls.length() > 0) calls.append('\n');
      calls.append(arg == null ? op : op + ":" + arg);
    } : null);
  }

  public static void uninstall() {
    HaulwayPlayer.currentActivity = null;
    HaulwayHostActivity.setListener(null);
  }

  public static String takeCalls() {
    String all = calls.toString();
    calls.setLength(0);
    return all;
  }

  /** Calls every host entry point, as the activity would. */
  public static void callEveryEntryPoint() {
    HaulwayHostActivity.closeAd();
    HaulwayHostActivity.setGiftData("a<->b");
    HaulwayHostActivity.showGiftsDialog();
    HaulwayHostActivity.videoRewarded();
    HaulwayHostActivity.showGetFreeCoins();
    HaulwayHostActivity.showSocialIcons();
    HaulwayHostActivity.afterAdHandle();
  }
}
