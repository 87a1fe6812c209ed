package com.haulway.host;

/**
 * The player class: the game looks the running activity up here, in {@code currentActivity}, at
 * every host operation, and calls the operation as a static method of that object's class. Nothing
 * is cached on the game's side, so an activity that is recreated only has to set the field again.
 *
 * <p>The game's native library is told this class's name when it loads (see docs/android.md).
 */
public final class HaulwayPlayer {
  private HaulwayPlayer() {}

  /** The running host activity; null while there is none (host operations are then dropped). */
  public static volatile Object currentActivity;
}
