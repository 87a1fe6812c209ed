package haulwaytest;

/** A host activity whose host operations only record that they were called. */
public final class TestActivity {
  private static final StringBuilder calls = new StringBuilder();

  private static void record(String line) {
    if (calls.length() > 0) calls.append('\n');
    calls.append(line);
  }

  /** What was called since the last look, one call per line; clears the record. */
  public static String takeCalls() {
    String all = calls.toString();
    calls.setLength(0);
    return all;
  }

  public static void start() { record("start"); }

  public static void garageopened() { record("garageopened"); }

  /** Records the argument with its code points, so the test sees what Java received. */
  public static void opensocial(String network) {
    StringBuilder points = new StringBuilder();
    network.codePoints().forEach(cp -> {
      if (points.length() > 0) points.append(' ');
      points.append(Integer.toHexString(cp).toUpperCase());
    });
    record("opensocial:" + network + " [" + points + "]");
  }

  /** A host method that fails. */
  public static void levelsclosed() {
    record("levelsclosed");
    throw new IllegalStateException("the host failed");
  }

  /** An instance method: not a host operation, the bridge only calls static ones. */
  public void exit() { record("exit"); }
}
