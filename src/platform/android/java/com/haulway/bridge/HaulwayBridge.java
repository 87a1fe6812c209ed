package com.haulway.bridge;

/**
 * The host's way into the game: calls an operation of a game component by the name of the scene
 * object that carries it. The call is queued and runs on the game's main loop between frames, so it
 * may be made from any thread. A null argument means the operation takes none.
 *
 * Bound by the game's native library when it loads (RegisterBridgeNatives).
 */
public final class HaulwayBridge {
  private HaulwayBridge() {}

  public static native void sendMessage(String object, String method, String arg);

  /**
   * Tells the game how far the display's cut-out (a camera notch, rounded corners) reaches into
   * each edge of its surface, in pixels: the activity passes the window's safe insets whenever they
   * change. The controls stay clear of them; backgrounds still fill the screen. Any thread.
   */
  public static native void setSafeArea(int left, int top, int right, int bottom);
}
