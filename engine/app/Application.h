// Application: the base of the program object the platform drives.
//
// The platform (the Android glue, the desktop backend or the headless driver) constructs one
// application object, asks it for its drawing-surface attributes, then calls
// `applicationDidFinishLaunching` once. It calls `applicationDidEnterBackground` when the app
// leaves the screen and `applicationWillEnterForeground` when it returns. Only one application
// object exists at a time; `getInstance()` returns it. `launch()` is what every platform does
// once the object exists, so the headless driver and the tests boot the game as the device does.
#pragma once

namespace engine {

// Bit depths the game asks for before the drawing surface exists.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application object, or null.
    static Application* getInstance();

    // Called before the drawing surface is created.
    virtual void initGLContextAttrs() {}
    // Called once when launching has finished; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Asks the live application for its surface attributes, then finishes launching it;
    // false when there is no application or its launch failed.
    static bool launch();

    // What the game asked for in initGLContextAttrs.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace engine
