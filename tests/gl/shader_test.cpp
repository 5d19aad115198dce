// Shader programs: the dialect files, the ES fallback, compile and link reports, uniform blocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "gl_test_support.h"
#include "util/render/shader_source.h"
#include "util/render/uniform_buffer.h"

namespace {

using namespace gltest;

// Serves the archive's sources, except those a test replaces or removes; records every request.
class SourceOverride {
public:
    SourceOverride() {
        setShaderSourceReader([this](std::string_view name, std::string& text) {
            requested.emplace_back(name);
            for (const auto& [suffix, replacement] : replaced) {
                if (name.ends_with(suffix)) {
                    if (!replacement) return false;
                    text = *replacement;
                    return true;
                }
            }
            return readProgramDataText(name, text);
        });
    }
    ~SourceOverride() { setShaderSourceReader({}); }

    // Every source whose name ends with the suffix reads as the text (nothing: missing).
    void replace(std::string suffix, std::optional<std::string> text) {
        replaced.emplace_back(std::move(suffix), std::move(text));
    }

    std::vector<std::string> requested;
    std::vector<std::pair<std::string, std::optional<std::string>>> replaced;
};

const std::string BrokenSource = "#version 330 core\nthis is not GLSL\n";

using ShaderFallback = WindowTest;

TEST_F(ShaderFallback, FailingDesktopSourcesFallBackToEsOnce) {
    SourceOverride sources;
    sources.replace(".core", BrokenSource);
    LogCapture capture;
    auto renderer = std::make_unique<Renderer>(*window);
    const std::string log = capture.take();
    EXPECT_EQ(countOccurrences(log, "Core failed, trying ES..."), 1);
    EXPECT_FALSE(isGlslCore());
    EXPECT_TRUE(renderer->multicolorProgram.isLinked());
    EXPECT_TRUE(std::find(sources.requested.begin(), sources.requested.end(), "glsl/circle.frag.es") !=
                sources.requested.end());

    // The ES programs draw like the desktop ones.
    Canvas canvas(*renderer, 16, 16);
    renderer->drawRect(Red, {2, 2}, {4, 4});
    renderer->drawCircle({10, 10}, 8, Green, 0.001f);
    canvas.read();
    EXPECT_EQ(canvas.countNot(RedPixel, 2, 2, 4, 4), 0);
    EXPECT_EQ(canvas.at(10, 10), GreenPixel);
}

TEST_F(ShaderFallback, WhenBothDialectsFailTheRendererIsNotMade) {
    SourceOverride sources;
    sources.replace(".core", BrokenSource);
    sources.replace(".es", BrokenSource);
    LogCapture capture;
    try {
        Renderer renderer(*window);
        FAIL() << "the renderer was made";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot load basic shaders.\nYour GPU driver is extremely old/faulty. Required OpenGL version: "
                     "3.3 core (2010+ GPU) or ES 3.0 (2012+ GPU (smartphones/tablets))");
    }
    EXPECT_EQ(Renderer::instance(), nullptr);
    // A renderer can be made afterwards.
    setShaderSourceReader({});
    Renderer renderer(*window);
    EXPECT_TRUE(isGlslCore());
}

using ShaderProgramLoad = RendererTest;

TEST_F(ShaderProgramLoad, TheDialectChoosesTheFiles) {
    SourceOverride sources;
    ShaderProgram program;
    setGlslEs();
    EXPECT_TRUE(program.load(*renderer, "glsl/2d.vert", "glsl/solid.frag"));
    setGlslCore();
    EXPECT_TRUE(program.load(*renderer, "glsl/2d.vert", "glsl/solid.frag"));
    EXPECT_EQ(sources.requested, (std::vector<std::string>{"glsl/2d.vert.es", "glsl/solid.frag.es",
                                                           "glsl/2d.vert.core", "glsl/solid.frag.core"}));
}

TEST_F(ShaderProgramLoad, AMissingFileIsNamedWithItsSuffix) {
    SourceOverride sources;
    sources.replace("missing.frag.core", std::nullopt);
    ShaderProgram program;
    LogCapture capture;
    EXPECT_FALSE(program.load(*renderer, "glsl/2d.vert", "glsl/missing.frag"));
    EXPECT_NE(capture.take().find("Cannot find glsl/missing.frag.core"), std::string::npos);
    EXPECT_FALSE(program.isLinked());
    EXPECT_EQ(program.id(), 0u);
}

TEST_F(ShaderProgramLoad, ACompileErrorListsEveryNumberedSourceLine) {
    ShaderProgram program;
    LogCapture capture;
    const std::string vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0); }\n";
    EXPECT_FALSE(program.link(*renderer, vertex, "#version 330 core\nout vec4 c;\nvoid main() { c = oops; }", {}));
    const std::string log = capture.take();
    EXPECT_NE(log.find("Cannot compile shader : "), std::string::npos);
    EXPECT_NE(log.find("[1] #version 330 core"), std::string::npos);
    EXPECT_NE(log.find("[2] out vec4 c;"), std::string::npos);
    EXPECT_NE(log.find("[3] void main() { c = oops; }"), std::string::npos);  // no trailing line feed
    EXPECT_EQ(log.find("[4]"), std::string::npos);
}

TEST_F(ShaderProgramLoad, ALinkErrorReportsBothSourcesAndTheProgramIsStillDeleted) {
    LogCapture capture;
    u32 failedProgram = 0;
    {
        ShaderProgram program;
        const std::string vertex = "#version 330 core\nout vec2 v;\nvoid main() { v = vec2(1); gl_Position = vec4(0); }\n";
        const std::string fragment = "#version 330 core\nin vec3 v;\nout vec4 c;\nvoid main() { c = vec4(v, 1); }\n";
        EXPECT_FALSE(program.link(*renderer, vertex, fragment, {}));
        failedProgram = program.id();
        EXPECT_NE(failedProgram, 0u);
        program.reset();  // never linked: nothing happens
        EXPECT_EQ(program.id(), failedProgram);
    }
    EXPECT_FALSE(glIsProgram(failedProgram));
    const std::string log = capture.take();
    EXPECT_NE(log.find("Cannot link program: "), std::string::npos);
    EXPECT_NE(log.find("FS:\n#version 330 core\nin vec3 v;"), std::string::npos);
}

TEST_F(ShaderProgramLoad, ProgramsWithoutModelMatrixOrBlockStillLink) {
    UniformBuffer unused(*renderer, "ubo_block_3d", 64, 1);
    UniformBuffer* const buffers[] = {renderer->uniformBuffer2d.get(), &unused};
    ShaderProgram program;
    LogCapture capture;
    ASSERT_TRUE(program.link(*renderer, "#version 330 core\nlayout(location = 0) in vec2 p;\n"
                                        "void main() { gl_Position = vec4(p, 0, 1); }\n",
                             "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1); }\n", buffers));
    EXPECT_EQ(program.modelMatrixLocation(), -1);
    program.use();
    program.setUniformMat4(Mat4::identityMatrix);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(capture.take().find("[ERROR]"), std::string::npos);
}

TEST_F(ShaderProgramLoad, UniformBlocksAreBoundToTheirBuffersBindingPoints) {
    UniformBuffer extra(*renderer, "ubo_block_3d", 64, 1);
    ShaderProgram program;
    UniformBuffer* const buffers[] = {&extra};
    ASSERT_TRUE(program.link(*renderer,
                             "#version 330 core\nlayout(std140) uniform ubo_block_3d { mat4 V; };\n"
                             "void main() { gl_Position = V * vec4(0, 0, 0, 1); }\n",
                             "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1); }\n", buffers));
    const GLuint index = glGetUniformBlockIndex(program.id(), "ubo_block_3d");
    GLint binding = -1;
    glGetActiveUniformBlockiv(program.id(), index, GL_UNIFORM_BLOCK_BINDING, &binding);
    EXPECT_EQ(static_cast<u32>(binding), extra.binding());
    EXPECT_NE(extra.binding(), renderer->uniformBuffer2d->binding());
    GLint currentProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &currentProgram);
    EXPECT_EQ(static_cast<u32>(currentProgram), program.id());
}

TEST_F(ShaderProgramLoad, UniformSettersReachTheCurrentProgram) {
    const ShaderProgram& program = renderer->coloredSupersampledProgram;
    program.use();
    program.setUniformVec4(renderer->coloredSupersampledProgramColor, {0.25f, 0.5f, 0.75f, 1});
    program.setUniformFloat(renderer->coloredSupersampledProgramFactor, 2.5f);
    GLfloat color[4] = {};
    GLfloat factor = 0;
    glGetUniformfv(program.id(), renderer->coloredSupersampledProgramColor, color);
    glGetUniformfv(program.id(), renderer->coloredSupersampledProgramFactor, &factor);
    EXPECT_EQ(color[2], 0.75f);
    EXPECT_EQ(factor, 2.5f);
    renderer->textProgram.use();
    renderer->textProgram.setUniformIVec2(renderer->textProgramTextureSize, {64, 32});
    GLint size[2] = {};
    glGetUniformiv(renderer->textProgram.id(), renderer->textProgramTextureSize, size);
    EXPECT_EQ(size[0], 64);
    EXPECT_EQ(size[1], 32);
}

}  // namespace
