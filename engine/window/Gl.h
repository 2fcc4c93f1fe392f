#pragma once
// OpenGL 3.3 core entry points, linked from GLVND's libOpenGL: they reach whichever context is current, made by
// GLX (a window on X11) or EGL (SDL's offscreen driver, Wayland).
#include <GL/glcorearb.h>
