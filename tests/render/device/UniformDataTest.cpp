/*
 * Checks the set of named shader values that is filled with SetUniform, compared as a whole and
 * sent to the current program by Bind. The first tests use the set alone and look at its order,
 * equality, copies and growth. The binding tests select a shader state first and then call Bind,
 * since the locations stored in the entries belong to the program in use at that moment.
 */
#include "render/device/UniformData.h"

#include "render/device/Graphics.h"
#include "support/DrawTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

TEST(UniformData, KeepsOneEntryPerNameInFirstSetOrder) {
    UniformData a;
    a.SetUniform("u_fogMin", 1.0f);
    a.SetUniform("u_fogMax", 2.0f);
    // Setting a name again overwrites its value in place: the count stays 2 and u_fogMin remains
    // the first entry.
    a.SetUniform("u_fogMin", 3900.0f);
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a.Find("u_fogMin")->value[0], 3900.0f);

    UniformData b;
    b.SetUniform("u_fogMax", 2.0f);
    b.SetUniform("u_fogMin", 3900.0f);
    EXPECT_NE(a, b); // same values, other order

    UniformData copy = a;
    EXPECT_EQ(copy, a);
    // The copy has its own values, so this change does not reach the original.
    copy.SetUniform("u_fogMax", 2.5f);
    EXPECT_NE(copy, a);
}

TEST(UniformData, ComparesFloatsAsFloats) {
    UniformData zero, negativeZero, nan;
    zero.SetUniform("u_specPower", 0.0f);
    negativeZero.SetUniform("u_specPower", -0.0f);
    nan.SetUniform("u_specPower", std::nanf(""));
    // A comparison of raw bytes would get both of these wrong: 0.0 and -0.0 differ in their sign
    // bit, and a NaN has the same bits as itself but is not equal to itself. A set holding a NaN
    // therefore never equals even itself.
    EXPECT_EQ(zero, negativeZero);
    EXPECT_NE(nan, nan);
    UniformData m1, m2;
    m1.SetUniform("u_reflectMatrix", QEL::Transform());
    QEL::Transform rotated;
    rotated.RotateX(0.5f);
    m2.SetUniform("u_reflectMatrix", rotated);
    EXPECT_NE(m1, m2);
}

// More values than live inside the set, more names than the game uses and a long name are all kept.
TEST(UniformData, TakesAnyNumberOfValuesUnderNamesOfAnyLength) {
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i)
        names.push_back("u_many" + std::to_string(i));
    // This name of 102 characters becomes entry 200, the last of 201, and is read back below in
    // full to show it was not cut short.
    names.push_back("u_" + std::string(100, 'x'));
    UniformData set;
    for (size_t i = 0; i < names.size(); ++i)
        set.SetUniform(names[i].c_str(), static_cast<float>(i));
    ASSERT_EQ(set.Count(), static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_NE(set.Find(names[i].c_str()), nullptr) << names[i];
        EXPECT_EQ(set.Find(names[i].c_str())->value[0], static_cast<float>(i));
    }
    EXPECT_STREQ(UniformName::Text(set.At(200).name), names[200].c_str());

    UniformData copy = set;
    EXPECT_EQ(copy, set);
    // Changes an entry deep in the set, so equality has to look at the later values too. The
    // assignment after it writes over a set that is already full and must replace the changed
    // value.
    copy.SetUniform(names[150].c_str(), -1.0f);
    EXPECT_NE(copy, set);
    copy = set;
    EXPECT_EQ(copy, set);
}

using UniformBindTest = DrawTest;

TEST_F(UniformBindTest, ValuesPastTheInlineOnesBind) {
    UniformData set;
    std::vector<std::string> names;
    for (int i = 0; i < 32; ++i)
        names.push_back("u_filler" + std::to_string(i));
    for (std::string const& name : names)
        set.SetUniform(name.c_str(), 1.0f);
    // Comes after 32 fillers, as the 33rd entry. The fillers are not expected to be uniforms of
    // the program; they only push this one back.
    set.SetUniform("u_fogMin", 3900.0f);
    graphics->SetShader(Shader::LitShiny);
    set.Bind();
    const GLuint lit = graphics->GetProgram(12).program->Name();
    EXPECT_EQ(set.Find("u_fogMin")->location, glGetUniformLocation(lit, "u_fogMin"));
    // Needed beside the comparison above, which would also hold if both sides were -1 for a name
    // that was not found.
    EXPECT_GE(set.Find("u_fogMin")->location, 0);
}

// Locations are looked up in the program that draws; one found in another program is never reused.
TEST_F(UniformBindTest, LooksLocationsUpInTheProgramThatDraws) {
    UniformData set;
    set.SetUniform("u_missing", 1.0f);
    set.SetUniform("u_fogMin", 3900.0f);
    graphics->SetShader(Shader::Texture); // declares neither
    set.Bind();
    EXPECT_EQ(set.At(0).location, -1);
    EXPECT_EQ(set.At(1).location, -1);
    graphics->SetShader(Shader::LitShiny);
    // The -1 found under the previous program must not stick: the same entry now gets a real
    // location.
    set.Bind();
    const GLuint lit = graphics->GetProgram(12).program->Name();
    EXPECT_EQ(set.At(1).location, glGetUniformLocation(lit, "u_fogMin"));
    EXPECT_GE(set.At(1).location, 0);
    // A copy takes the found location along, which makes the next Bind the critical one: under
    // another program it has to look the name up again instead of trusting the copied number.
    UniformData copy = set;
    EXPECT_EQ(copy.At(1).location, set.At(1).location);
    graphics->SetShader(Shader::Scenery);
    copy.Bind();
    EXPECT_EQ(copy.At(1).location, glGetUniformLocation(graphics->GetProgram(16).program->Name(), "u_fogMin"));
    EXPECT_EQ(copy.At(0).location, -1);
}
