// phone_chromium - Debian's headless chromium opened as the phone both web benchmarks measure: 390x844 at
// pixel ratio 2, touch, software WebGL, nothing fetched from the network by the browser itself.
export const phone = { width: 390, height: 844, ratio: 2 };
export const chromiumPath = process.env.WORDRUN_CHROMIUM || "/usr/bin/chromium";

// A persistent context of playwright-core's `chromium` in `profileDir`.
export function launchPhone(chromium, profileDir) {
  return chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath,
    headless: true,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"],
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.ratio, hasTouch: true, isMobile: true,
  });
}
