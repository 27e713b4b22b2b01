package javax.microedition.khronos.egl;

/** Stand-in: the chosen EGL configuration, unused by the sample. */
public interface EGLConfig {}
