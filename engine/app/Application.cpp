/*
 * Keeps the one application pointer and the requested surface attributes in file-level globals.
 * launch() lets the object choose its attributes first, then defers the settings write, and
 * returns whatever applicationDidFinishLaunching reports.
 */
#include "engine/app/Application.h"

#include <cassert>

#include "engine/services/SettingsStore.h"

namespace engine {

namespace {
Application* gInstance = nullptr;  // non-owning: the platform owns the application object
GLContextAttrs gContextAttrs;
}  // namespace

Application::Application() {
    assert(gInstance == nullptr && "only one application object at a time");
    gInstance = this;
}

Application::~Application() {
    // With asserts compiled out a second object could have taken over the pointer, so only the
    // object it names clears it.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

bool Application::launch() {
    if (gInstance == nullptr) return false;
    gInstance->initGLContextAttrs();
    SettingsStore::shared().deferToNextBatch();  // written with the first frame's sets
    return gInstance->applicationDidFinishLaunching();
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { gContextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return gContextAttrs; }

}  // namespace engine
