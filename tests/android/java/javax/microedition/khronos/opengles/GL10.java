package javax.microedition.khronos.opengles;

/** Stand-in: the renderer's GL handle, unused by the sample. */
public interface GL10 {}
