package haulwaytest;

/** The player class of the tests: holds the running activity like the host's player class does. */
public final class TestPlayer {
  private TestPlayer() {}

  public static TestActivity currentActivity = new TestActivity();

  public static void clearActivity() { currentActivity = null; }

  public static void restoreActivity() { currentActivity = new TestActivity(); }
}
