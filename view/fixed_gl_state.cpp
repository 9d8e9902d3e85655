// fixed_gl_state.cpp -- the OpenGL state that every frame of the game starts from
#include "view/fixed_gl_state.h"

#include <GL/gl.h>

namespace {

constexpr float kDotPixels = 3.0f;
constexpr float kLinePixels = 1.0f;
// One context draws each program, so the scale of its window holds for all that is drawn.
float g_pixelScale = 1.0f;

}  // namespace

void SetPixelScale(double contentScale)
{
    g_pixelScale = contentScale > 0.0 ? static_cast<float>(contentScale) : 1.0f;
    SetPointSize(kDotPixels);
    SetLineWidth(kLinePixels);
}

void SetPointSize(float logicalPixels) { glPointSize(logicalPixels * g_pixelScale); }

void SetLineWidth(float logicalPixels) { glLineWidth(logicalPixels * g_pixelScale); }

void SetFixedGlState()
{
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPolygonOffset(-1.0f, 0.0f);
    glPolygonMode(GL_FRONT, GL_FILL);

    const GLfloat noLight[] = {0.0f, 0.0f, 0.0f, 0.0f};
    const GLfloat sceneAmbient[] = {0.2f, 0.2f, 0.2f, 0.0f};
    const GLfloat backMaterial[] = {1.0f, 1.0f, 1.0f, 0.0f};
    const GLfloat frontMaterial[] = {0.5f, 0.5f, 0.5f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, noLight);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, backMaterial);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, frontMaterial);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);

    SetPointSize(kDotPixels);
    glBindTexture(GL_TEXTURE_2D, 0);

    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);

    // Translucent drawing adds each fragment's colour weighted by its alpha. (GL_SRC_ALPHA, GL_DST_ALPHA)
    // does that only where the colour buffer has no alpha channel (destination alpha reads 1); GL_ONE
    // gives the same sum on every pixel format.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, kOverlayAlphaCut);
}
