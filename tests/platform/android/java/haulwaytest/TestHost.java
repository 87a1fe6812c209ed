package haulwaytest;

import com.haulway.bridge.HaulwayBridge;

/** The host's side of the message channel, called the way a host activity would. */
public final class TestHost {
  private TestHost() {}

  public static void send(String object, String method, String arg) {
    HaulwayBridge.sendMessage(object, method, arg);
  }

  /** Sends from a thread of the host's own, as the UI thread or an ad callback would. */
  public static void sendFromThread(String object, String method, String arg) throws InterruptedException {
    Thread t = new Thread(() -> HaulwayBridge.sendMessage(object, method, arg));
    t.start();
    t.join();
  }
}
