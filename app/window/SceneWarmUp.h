// SceneWarmUp - builds a scene of the session's build, dormant, in a scratch world that shares the
// session's content library, then throws it away. The assets the scene names (a puzzle catalogue,
// templates, sounds) stay in the library's cache, so that the real load, which a start scene asks for
// at the end of the first frame, finds them read and checked. Meant for a thread with nothing else to do
// while the window opens; it only reads files and fills the cache, and nothing else may use the session
// meanwhile.
#pragma once

class Session;

// Warms scene `buildIndex` of the session's build (nothing when the build has no such scene). A scene
// that does not build is left for the real load to report.
void WarmUpScene(Session& session, int buildIndex);
