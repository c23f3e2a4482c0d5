package com.quillmoor.tarnogp;

import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.function.BooleanSupplier;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;

/**
 * Plays the library as a phone's app does, from its load to the hub, against the practice server at the address that
 * the library was built with, and then loses the drawing context. Arguments: the library, the surface's library, the
 * resource pack, a writable folder, the server program and a folder for the pictures.
 */
public class PlayTest {
    static final int WIDTH = 960;
    static final int HEIGHT = 640;
    static final float FRAME = 1f / 60;
    static final int TOUCH_BEGAN = 0;
    static final int TOUCH_ENDED = 2;
    static final int PLATFORM_SDK = 1;
    /** Where the hub shows nothing but its background, left of its buttons. */
    static final int[] HUB_SKY = {110, 230, 300, 420};

    static String pack;

    public static void main(String[] arguments) throws Exception {
        System.load(arguments[1]);
        expect(true, Surface.open(WIDTH, HEIGHT));
        System.load(arguments[0]);
        pack = arguments[2];
        Path folder = Path.of(arguments[3]);
        deleteAll(folder);
        Files.createDirectories(folder.resolve("writable"));
        Path state = folder.resolve("world.json");
        Process server = startServer(arguments[4], state, folder.resolve("server.log"));
        try {
            play(folder.resolve("writable").toString(), state, Path.of(arguments[5]));
        } finally {
            // A server that ignores the request to end is killed, so that the test ends either way.
            server.destroy();
            if (!server.waitFor(30, java.util.concurrent.TimeUnit.SECONDS)) {
                server.destroyForcibly().waitFor();
                throw new AssertionError("the server did not end within 30 s");
            }
        }
        TarnoX.end();
        expect(false, Renderer.nativeStep(FRAME));
    }

    static void play(String writable, Path state, Path pictures) throws Exception {
        TarnoX.device = "jvm-" + ProcessHandle.current().pid();
        Renderer.nativeSetFolders(pack, writable);
        SDKManager.nativeSetPlatform(PLATFORM_SDK);
        Renderer.nativeInit(WIDTH, HEIGHT);

        // The splash, then the video, which this host ends at once, then the login screen with its notice page.
        stepUntil(() -> TarnoX.calls.contains("playVedio 1"), 30, "the video");
        stepUntil(() -> TarnoX.calls.stream().anyMatch(call -> call.startsWith("openWeb ")), 30, "the notice page");
        tap(WIDTH / 2, HEIGHT / 2);
        stepUntil(() -> TarnoX.calls.contains("closeWeb"), 5, "the notice page closed");

        // The button answers once the server list has come, which nothing on the screen shows, so a player taps again.
        int[] button = loginButton();
        for (int attempt = 0; attempt < 20 && !TarnoX.calls.contains("login"); ++attempt) {
            tap(button[0], button[1]);
            stepFor(0.5);
        }
        expect(true, TarnoX.calls.contains("login"));
        stepUntil(() -> distanceFrom("Res/main/main_home_city.png", HUB_SKY) < 12, 30, "the hub");
        String world = Files.readString(state);
        expect(true, Pattern.compile("\"device\"\\s*:\\s*\"" + TarnoX.device + "\"").matcher(world).find());
        stepFor(1);

        // A phone takes the context away in the background; the host makes a new one and says so by a second init.
        Renderer.nativeDraw();
        byte[] before = Surface.read();
        expect(true, Surface.recreate());
        Renderer.nativeInit(WIDTH, HEIGHT);
        Renderer.nativeDraw();
        byte[] after = Surface.read();
        save(before, pictures.resolve("hub.png"));
        save(after, pictures.resolve("hub-after-losing-the-context.png"));
        int differing = 0;
        for (int at = 0; at < before.length; ++at) differing += before[at] == after[at] ? 0 : 1;
        expect("0 bytes differ", differing + " bytes differ");
    }

    static Process startServer(String program, Path state, Path log) throws Exception {
        Process server = new ProcessBuilder(program, "--veteran", "--state", state.toString())
                             .redirectErrorStream(true)
                             .redirectOutput(log.toFile())
                             .start();
        long deadline = System.nanoTime() + 30_000_000_000L;
        while (!Files.readString(log).contains("Serving")) {
            if (!server.isAlive() || System.nanoTime() > deadline)
                throw new AssertionError("no server: " + Files.readString(log));
            Thread.sleep(20);
        }
        return server;
    }

    static void step() {
        while (!TarnoX.later.isEmpty()) TarnoX.later.remove(0).run();
        expect(true, Renderer.nativeStep(FRAME));
        try {
            Thread.sleep(1);
        } catch (InterruptedException interrupted) {
            throw new AssertionError(interrupted);
        }
    }

    static void stepFor(double seconds) {
        for (int frame = 0; frame < seconds / FRAME; ++frame) step();
    }

    /** Steps until the condition holds, for at most `seconds` of real time. */
    static void stepUntil(BooleanSupplier condition, double seconds, String what) {
        long deadline = System.nanoTime() + (long) (seconds * 1e9);
        while (!condition.getAsBoolean()) {
            if (System.nanoTime() > deadline) throw new AssertionError("no " + what + "; the host heard " + TarnoX.calls);
            step();
        }
    }

    static void tap(int x, int y) {
        Renderer.nativeTouch(TOUCH_BEGAN, 0, x, y);
        step();
        Renderer.nativeTouch(TOUCH_ENDED, 0, x, y);
        step();
    }

    /**
     * The login button, in pixels from the upper-left corner, placed as the login screen places it: the panel stands at
     * (0.77, 0.43) of the centred background, and the button at (0.5, 0.6) of the panel.
     */
    static int[] loginButton() throws Exception {
        BufferedImage background = art("Res/login/login_startpage_bg.png");
        BufferedImage panel = art("Res/login/login_quickening_panel.png");
        double panelX = WIDTH / 2.0 - background.getWidth() / 2.0 + 0.77 * background.getWidth();
        double panelY = HEIGHT / 2.0 - background.getHeight() / 2.0 + 0.43 * background.getHeight();
        return new int[] {(int) panelX, (int) (HEIGHT - (panelY + 0.1 * panel.getHeight()))};
    }

    /**
     * How far a region of the drawn frame is from a full-screen picture of the pack drawn centred: the mean difference
     * of a channel, from 0 to 255, over a grid of points.
     */
    static double distanceFrom(String name, int[] region) {
        Renderer.nativeDraw();
        byte[] shown = Surface.read();
        BufferedImage picture;
        try {
            picture = art(name);
        } catch (Exception missing) {
            return 255;
        }
        int left = (picture.getWidth() - WIDTH) / 2;
        int top = (picture.getHeight() - HEIGHT) / 2;
        double sum = 0;
        int samples = 0;
        for (int y = region[1]; y < region[3]; y += 8) {
            for (int x = region[0]; x < region[2]; x += 8) {
                int expected = picture.getRGB(x + left, y + top);
                int at = 4 * (y * WIDTH + x);
                for (int channel = 0; channel < 3; ++channel) {
                    sum += Math.abs((shown[at + channel] & 0xff) - ((expected >> (16 - 8 * channel)) & 0xff));
                    ++samples;
                }
            }
        }
        return sum / samples;
    }

    static BufferedImage art(String name) throws Exception {
        return ImageIO.read(new File(pack, name));
    }

    static void save(byte[] pixels, Path path) throws Exception {
        BufferedImage picture = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                int at = 4 * (y * WIDTH + x);
                picture.setRGB(x, y, (pixels[at] & 0xff) << 16 | (pixels[at + 1] & 0xff) << 8 | (pixels[at + 2] & 0xff));
            }
        }
        Files.createDirectories(path.getParent());
        ImageIO.write(picture, "png", path.toFile());
    }

    static void deleteAll(Path folder) throws Exception {
        if (!Files.exists(folder)) return;
        try (var paths = Files.walk(folder)) {
            paths.sorted((a, b) -> b.compareTo(a)).forEach(path -> path.toFile().delete());
        }
    }

    static void expect(Object expected, Object actual) {
        if (!expected.equals(actual)) throw new AssertionError("expected " + expected + ", got " + actual);
    }
}
