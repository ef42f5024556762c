#include "support/GlContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

// The context draws, reads back with y from the top, and survives being thrown away.
TEST(GlContext, ClearsReadsBackAndRecreates) {
    GlContext gl(32, 16);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 15, 1, 1); // GL's bottom-left origin: the top-left pixel
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(gl.Pixel(0, 0), 0xffff0000u);
    EXPECT_EQ(gl.Pixel(31, 15), 0xff0000ffu);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(glIsTexture(texture));
    gl.Recreate();
    EXPECT_FALSE(glIsTexture(texture));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(gl.Pixel(5, 5), 0xff00ff00u);
}
