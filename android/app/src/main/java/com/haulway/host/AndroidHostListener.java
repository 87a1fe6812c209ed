package com.haulway.host;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;

/**
 * What this app does with each host operation. Runs on the UI thread (the skeleton posts every call
 * there), so it may finish the activity or start another. The game has no advertisements of its own:
 * "openad" is answered with closeAd() at once, as the loading scene waits for it.
 */
final class AndroidHostListener implements HaulwayHostActivity.Listener {
  private static final String TAG = "haulway-host";
  private final Activity activity;

  AndroidHostListener(Activity activity) { this.activity = activity; }

  @Override
  public void onHostOperation(String operation, String argument) {
    switch (operation) {
      case "openad":
        HaulwayHostActivity.closeAd();
        break;
      case "exit":
        activity.finish();
        break;
      case "moregames":
        open(activity.getString(R.string.more_games_url));
        break;
      case "iconclick":
        open(activity.getString(R.string.promoted_game_url));
        break;
      case "opensocial":
        open(activity.getString(R.string.social_url_prefix) + Uri.encode(argument == null ? "" : argument));
        break;
      default:
        // start, garageopened, garageclosed, levelsclosed, gamebreak, item1click, item2click:
        // the places an app with advertisements or offers would act.
        Log.i(TAG, argument == null ? operation : operation + " " + argument);
    }
  }

  private void open(String url) {
    try {
      activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
    } catch (ActivityNotFoundException e) {
      Log.w(TAG, "nothing opens " + url);
    }
  }
}
