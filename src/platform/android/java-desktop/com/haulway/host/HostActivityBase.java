package com.haulway.host;

/**
 * The desktop's stand-in for the host activity's base class, so that the skeleton compiles and is
 * tested on a desktop JVM without the Android SDK. The Android project has the real one
 * (android/app/src/main/java/com/haulway/host/HostActivityBase.java), which extends SDL's activity;
 * only one of the two is ever on a class path.
 */
public class HostActivityBase {
  /** There is no UI thread here: the call runs at once, on the caller's thread. */
  public void runOnHostUiThread(Runnable call) { call.run(); }
}
