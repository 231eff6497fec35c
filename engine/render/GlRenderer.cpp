/*
 * Draws a frame with OpenGL ES 3: the 3D scene first, then the 2D overlay on top. PrepareScene
 * builds the world stream, DrawScene sends it together with the instanced batches in queue order,
 * and PresentScene copies the picture to the window unless it was drawn there directly. The calls
 * must come in that order, because stream_, direct_ and targetSize_ carry results from one to the
 * next. GPU copies of meshes and pictures are cached by address with a weak reference to their
 * source, and Sweep frees those whose source is gone. A current GL context is needed from Create
 * to the destructor.
 */
#include "engine/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/core/Log.h"

namespace fl {

namespace {

// Light is worked out per vertex: the models are flat-faceted, so every corner of a face has the face's
// normal and the result is the same as per pixel, while the pixel stage, which a software rasteriser
// pays for most, only interpolates. The formula is Lighting::Shade's.
#define FL_SCENE_VERTEX_COMMON                                                                              \
    "layout(location = 0) in vec3 aPosition;\n"                                                             \
    "layout(location = 1) in vec3 aNormal;\n"                                                               \
    "layout(location = 3) in vec4 iModel0;\n"                                                               \
    "layout(location = 4) in vec4 iModel1;\n"                                                               \
    "layout(location = 5) in vec4 iModel2;\n"                                                               \
    "layout(location = 6) in vec4 iModel3;\n"                                                               \
    "layout(location = 7) in vec3 iNormal0;\n"                                                              \
    "layout(location = 8) in vec3 iNormal1;\n"                                                              \
    "layout(location = 9) in vec3 iNormal2;\n"                                                              \
    "layout(location = 10) in vec4 iColor;\n"                                                               \
    "uniform mat4 uViewProj;\n"                                                                             \
    "uniform vec3 uTowardsLight;\n"                                                                         \
    "uniform vec3 uLightColor;\n"                                                                           \
    "uniform vec3 uSky;\n"                                                                                  \
    "uniform vec3 uGround;\n"                                                                               \
    "uniform float uUnlit;\n"                                                                               \
    "out vec4 vColor;\n"                                                                                    \
    "vec4 Lit() {\n"                                                                                        \
    "    if (uUnlit > 0.5) return iColor;\n"                                                                \
    "    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);\n"                               \
    "    float diffuse = clamp(dot(n, uTowardsLight) * 0.75 + 0.25, 0.0, 1.0);\n"                           \
    "    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);\n"                                             \
    "    return vec4(iColor.rgb * (ambient + uLightColor * diffuse), iColor.a);\n"                          \
    "}\n"                                                                                                   \
    "vec4 Place() { return uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0)); " \
    "}\n"

// The #version line has to come first in a shader, so it is joined on ahead of the shared text.
// The uv input stays out of the shared part because the plain shader has no use for it; its
// location 2 must match the one Upload sets.
const char* kSceneVertex = "#version 300 es\n" FL_SCENE_VERTEX_COMMON R"(
layout(location = 2) in vec2 aUv;
out vec2 vUv;
void main() {
    vColor = Lit();
    vUv = aUv;
    gl_Position = Place();
}
)";

// The light is already in vColor, so the picture just multiplies it. Alpha is multiplied as well,
// which lets either the instance colour or the picture make a pixel see-through.
const char* kSceneFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Draws without a picture skip the texture lookup too.
const char* kPlainVertex = "#version 300 es\n" FL_SCENE_VERTEX_COMMON R"(
void main() {
    vColor = Lit();
    gl_Position = Place();
}
)";

// Serves both the plain and the world pass, since each hands over nothing but a finished vColor.
const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

#undef FL_SCENE_VERTEX_COMMON

// The world stream's corners are already placed and lit (WorldStream): the vertex stage, which a software
// rasteriser runs on the one thread that also sends the frame, only projects them.
const char* kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Maps window pixels to clip space: in a window 1280 wide, x = 0 becomes -1, 640 becomes 0 and
// 1280 becomes 1. Both spaces have y pointing up, so no flip is needed.
const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain-colour batches run through this shader too, with the one-texel white texture bound, so the
// lookup multiplies by 1.
const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// The compile or link status of a shader or program; on failure `error` gets its log.
bool Succeeded(GLuint id, GLenum status, void (*getStatus)(GLuint, GLenum, GLint*),
               void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*), const char* failure, std::string& error) {
    // The two getters are passed in because shaders and programs have separate GL calls with the
    // same signature. Starting at 0 makes a query that writes nothing count as a failure, and the
    // zeroed log then reads as an empty string. Longer logs are cut at 1023 characters.
    GLint ok = 0;
    getStatus(id, status, &ok);
    if (ok) return true;
    char log[1024] = {};
    getLog(id, sizeof log, nullptr, log);
    error = std::string(failure) + log;
    return false;
}

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (!Succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                   "shader does not compile: ", error)) {
        // A failed shader is deleted here and reported as 0, a name GL does not give out, so
        // callers can test the result like a flag.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader just marks it; it goes when the program does. From here on the
    // program is the one thing left to delete, on failure as well as in the destructor.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!Succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                   "shaders do not link: ", error)) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Corners sent between flushes of a big frame (see DrawScene), and the world stream's draws cut small
// enough for those flushes to fall between them. Flushing every 20,000 rather than every 100,000 corners
// lets the rasteriser start a 200-unit frame while most of it is still being sent (about 20 ms → 16 ms).
constexpr size_t kFlushEvery = 20000;
// Must not exceed 65,536: a chunk is drawn with 16-bit indices counted from its own first corner.
constexpr uint32_t kChunkVertices = 12000;

// GL takes an offset into the bound buffer as a pointer.
const void* Offset(size_t bytes) {
    // An offset of 24 becomes the pointer value 24, which GL reads as byte 24 of the buffer bound
    // at that moment and does not follow as an address.
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

bool GlRenderer::InitPass(ScenePass& pass, const char* vertex, const char* fragment, std::string& error) {
    pass.program = Link(vertex, fragment, error);
    if (!pass.program) return false;
    // A uniform the program does not use gets location -1, and GL ignores writes to -1. That lets
    // the world pass, whose shader has just uViewProj, share this setup and UsePass with the lit
    // passes.
    pass.viewProj = glGetUniformLocation(pass.program, "uViewProj");
    pass.towardsLight = glGetUniformLocation(pass.program, "uTowardsLight");
    pass.lightColor = glGetUniformLocation(pass.program, "uLightColor");
    pass.sky = glGetUniformLocation(pass.program, "uSky");
    pass.ground = glGetUniformLocation(pass.program, "uGround");
    pass.unlit = glGetUniformLocation(pass.program, "uUnlit");
    pass.texture = glGetUniformLocation(pass.program, "uTex");
    return true;
}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // A failed Init destroys the half-built renderer on return, and the destructor releases
    // whatever had been made by then. The reason is left in `error`.
    if (!r->Init(error)) return nullptr;
    return r;
}

bool GlRenderer::Init(std::string& error) {
    if (!InitPass(textured_, kSceneVertex, kSceneFragment, error)) return false;
    if (!InitPass(plain_, kPlainVertex, kPlainFragment, error)) return false;
    if (!InitPass(world_, kWorldVertex, kPlainFragment, error)) return false;
    overlayProgram_ = Link(kOverlayVertex, kOverlayFragment, error);
    if (!overlayProgram_) return false;
    uOverlaySize_ = glGetUniformLocation(overlayProgram_, "uSize");
    uOverlayTex_ = glGetUniformLocation(overlayProgram_, "uTex");

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &worldVao_);
    glGenBuffers(1, &worldVbo_);
    glGenBuffers(1, &worldIbo_);
    glBindVertexArray(worldVao_);
    // The index buffer binding is stored in the vertex array, so it is made once here. The
    // attribute pointers are left unset because DrawScene aims them anew for each chunk.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, worldIbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);

    // Drawing straight into the window saves a full-screen copy, but needs the window to have depth.
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    // If the query fails or finds fewer than 16 bits of depth, scenes are drawn off-screen and
    // copied to the window by PresentScene.
    windowHasDepth_ = glGetError() == GL_NO_ERROR && depthBits >= 16;

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glGenBuffers(1, &overlayIbo_);
    glBindVertexArray(overlayVao_);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so the vertex
    // buffer must be bound before the pointers are set. DrawOverlay later refills the same buffer
    // object, which keeps these pointers valid.
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), Offset(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), Offset(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), Offset(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    // One white texel stands for "no picture". Multiplying by it leaves a colour unchanged, and
    // DrawScene also compares against its id to pick the pass without a texture lookup.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. Without this line the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL keeps an error until it is read, so one check here covers the buffer, vertex array and
    // texture calls since the depth query.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    // GL ignores the name 0 in these delete calls, so objects that were not created, such as an
    // off-screen target that was not needed, do no harm.
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &worldVao_);
    glDeleteBuffers(1, &worldVbo_);
    glDeleteBuffers(1, &worldIbo_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteBuffers(1, &overlayIbo_);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
    glDeleteProgram(textured_.program);
    glDeleteProgram(plain_.program);
    glDeleteProgram(world_.program);
    glDeleteProgram(overlayProgram_);
}

GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    // An unknown address gets an empty entry here, with an expired source, so the tests below
    // create its buffers and fill them on first use.
    GpuMesh& g = meshes_[mesh.get()];
    // A dead source at the same address is another mesh: upload afresh.
    if (g.source.lock() != mesh) g.version = 0;
    // The GL objects belong to the entry, not to the mesh: a new mesh at a reused address keeps
    // the vertex array and buffers and just replaces their contents.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
        // Locations 3 to 10 hold the four model columns, the three normal columns and the colour.
        // A divisor of 1 moves them on once per instance instead of once per corner. Their
        // pointers are set in DrawScene, because the slice of the instance buffer changes with
        // each batch.
        for (GLuint a = 3; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
    }
    // A mesh is sent again when its version number has moved, so an edit that leaves the version
    // alone does not reach the GPU.
    if (g.version != mesh->Version() || g.source.lock() != mesh) {
        g.source = mesh;
        g.version = mesh->Version();
        g.indexCount = static_cast<int32_t>(mesh->Indices().size());
        // The vertex array must be bound before the index upload. GL_ELEMENT_ARRAY_BUFFER means
        // the index buffer of the bound vertex array, and with another one bound the indices would
        // overwrite that mesh's.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Vertices().size() * sizeof(MeshVertex)),
                     mesh->Vertices().data(), GL_STATIC_DRAW);
        // Small meshes (all of the model kit's) go up with 16-bit indices: half the index traffic.
        if (mesh->Vertices().size() <= 0xFFFF) {
            // With at most 65,535 vertices the highest valid index is 65,534, so narrowing loses
            // nothing. The draw call must use the indexType stored with the entry.
            std::vector<uint16_t> narrow(mesh->Indices().begin(), mesh->Indices().end());
            g.indexType = GL_UNSIGNED_SHORT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(uint16_t)),
                         narrow.data(), GL_STATIC_DRAW);
        } else {
            g.indexType = GL_UNSIGNED_INT;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh->Indices().size() * sizeof(uint32_t)),
                         mesh->Indices().data(), GL_STATIC_DRAW);
        }
        glBindVertexArray(0);
    }
    return g;
}

uint32_t GlRenderer::Texture(const std::shared_ptr<const Image>& image) {
    if (!image) return white_;
    // Four bytes a pixel: a 64 x 64 picture needs at least 16,384 bytes, and extra bytes are
    // ignored. The cast comes first so that the product is worked out in size_t and not in int.
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4)
        return white_;  // a picture with missing pixels is drawn as plain colour rather than read past its
                        // end
    GpuTexture& t = textures_[image.get()];
    if (!t.id) {
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // A fresh entry has an expired source, so its first call uploads. Later calls upload again if
    // the picture's version differs or another picture now lives at the same address. Uploading
    // leaves the texture bound on the active unit, so callers bind what they need afterwards.
    if (t.source.lock() != image || t.version != image->version) {
        t.source = image;
        t.version = image->version;
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
    }
    return t.id;
}

void GlRenderer::EnsureTarget(glm::ivec2 size) {
    if (fbo_ && size == targetSize_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
    }
    targetSize_ = size;
    // Renderbuffers are enough for both attachments: the target is drawn into and copied from, but
    // not sampled by a shader.
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("renderer: the off-screen target of " + std::to_string(size.x) + " x " +
                   std::to_string(size.y) + " is not complete");
}

void GlRenderer::UsePass(const ScenePass& pass, const SceneView& view) {
    glUseProgram(pass.program);
    glUniformMatrix4fv(pass.viewProj, 1, GL_FALSE, &view.viewProjection[0][0]);
    // The shader takes the dot product with a unit normal, so this must be a unit vector too or
    // the light would scale with its length. A zero vector has no direction and would turn into
    // NaN, so towardsLight must not be zero.
    glm::vec3 towards = glm::normalize(view.lighting.towardsLight);
    glUniform3fv(pass.towardsLight, 1, &towards[0]);
    glUniform3fv(pass.lightColor, 1, &view.lighting.lightColor[0]);
    glUniform3fv(pass.sky, 1, &view.lighting.skyAmbient[0]);
    glUniform3fv(pass.ground, 1, &view.lighting.groundAmbient[0]);
    if (pass.texture >= 0) glUniform1i(pass.texture, 0);
}

void GlRenderer::PrepareScene(const RenderQueue& queue, const Lighting& lighting) {
    // The stream names batches by their index, so DrawScene must be given this same queue,
    // unchanged. The lighting goes into the stream's colours here, whereas instanced batches take
    // theirs from the view in DrawScene; the two must agree or neighbouring objects would be lit
    // differently.
    stream_.Build(queue, kChunkVertices, &lighting);
}

void GlRenderer::DrawScene(const RenderQueue& queue, const SceneView& view, glm::ivec2 targetSize,
                           glm::ivec2 windowSize) {
    // A window can shrink to nothing, and a target needs at least one pixel each way.
    targetSize = glm::max(targetSize, glm::ivec2(1));
    direct_ = windowHasDepth_ && targetSize == windowSize;
    if (direct_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        targetSize_ = targetSize;
    } else {
        EnsureTarget(targetSize);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }
    glViewport(0, 0, targetSize_.x, targetSize_.y);
    glClearColor(view.clearColor.x, view.clearColor.y, view.clearColor.z, 1.0f);
    // glClear obeys the depth mask. With writes still off from an earlier transparent draw, the
    // old depth would survive and hide parts of the new frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors Z (scene forward is +Z, GL looks down -Z), which turns outward faces clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    const auto& instances = queue.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances.size() * sizeof(InstanceData);
    // Growth at least doubles the buffer: with room for 10,000 bytes and 12,000 needed, it becomes
    // 20,000. A scene that grows a little each frame therefore seldom reallocates. The new storage
    // starts without contents and is filled by the next call.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    if (!stream_.Runs().empty()) {
        // Fresh storage every frame: writing into the last frame's would wait for its pixels.
        glBindVertexArray(worldVao_);
        // Just the vertex buffer needs binding: worldIbo_ came along with worldVao_, and the
        // second upload below goes into it.
        glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(stream_.Vertices().size() * sizeof(WorldStream::Vertex)),
                     stream_.Vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(stream_.Indices().size() * sizeof(uint16_t)),
                     stream_.Indices().data(), GL_STREAM_DRAW);
        glBindVertexArray(0);
    }

    // These locals mirror the GL state so that repeated settings can be skipped. `blending` starts
    // out matching the glDisable above, while the null pass, the -1 and the texture 0 match
    // nothing real and force the first setting through.
    bool blending = false;
    size_t sentVertices = 0;
    const ScenePass* pass = nullptr;
    float unlit = -1.0f;
    uint32_t boundTexture = 0;
    auto setBlending = [&](bool on) {
        if (on == blending) return;
        blending = on;
        if (blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still tested against depth, so solid things in front hide
            // them, but they write none. Otherwise a near pane drawn first would cut out the one
            // behind it.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    };
    auto usePass = [&](const ScenePass* want, bool wantUnlit) {
        if (want != pass) {
            pass = want;
            UsePass(*pass, view);
            // Uniform values belong to a program, so what was last sent says nothing about the new
            // one. Resetting to -1 makes the test below send the flag again.
            unlit = -1.0f;
        }
        const float u = wantUnlit ? 1.0f : 0.0f;
        if (u != unlit) {
            unlit = u;
            glUniform1f(pass->unlit, unlit);
        }
    };
    // A software rasteriser starts on the pixels of what it was given when it is flushed: a few flushes
    // through a big frame let it draw the first part while the rest is still being sent.
    auto sent = [&](size_t corners) {
        sentVertices += corners;
        // Corners are counted as indices times instances: a 36-index box drawn 600 times adds
        // 21,600 and triggers a flush by itself. A draw is not split, so the count can overshoot
        // the limit before it restarts at zero.
        if (sentVertices >= kFlushEvery) {
            glFlush();
            sentVertices = 0;
        }
    };
    const std::vector<DrawBatch>& batches = queue.Batches();
    const std::vector<WorldStream::Run>& runs = stream_.Runs();
    size_t nextRun = 0;
    for (size_t bi = 0; bi < batches.size(); ++bi) {
        // Batches and runs are walked side by side. A run replaces the batches it covers with
        // stream chunks at the very place they had in the queue, which keeps the drawing order.
        // This needs the runs sorted by firstBatch.
        if (nextRun < runs.size() && runs[nextRun].firstBatch == bi) {
            const WorldStream::Run& run = runs[nextRun++];
            setBlending(run.transparent);
            usePass(&world_, run.unlit);
            glBindVertexArray(worldVao_);
            // The attribute pointers set in the loop take the buffer bound here. The previous
            // batch may have left the instance buffer bound.
            glBindBuffer(GL_ARRAY_BUFFER, worldVbo_);
            for (uint32_t c = run.firstChunk; c < run.firstChunk + run.chunkCount; ++c) {
                const WorldStream::Chunk& chunk = stream_.Chunks()[c];
                if (chunk.indexCount == 0) continue;
                // GL ES 3.0 has no base vertex: the attributes are pointed at the chunk's first corner.
                const size_t base = chunk.firstVertex * sizeof(WorldStream::Vertex);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldStream::Vertex),
                                      Offset(base + offsetof(WorldStream::Vertex, position)));
                // The colour is four bytes, and GL_TRUE scales 0..255 to 0..1 for the shader.
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldStream::Vertex),
                                      Offset(base + offsetof(WorldStream::Vertex, color)));
                // Index offsets are in bytes: a chunk whose firstIndex is 300 starts at byte 600.
                // The indices count from the chunk's first corner, which is why the pointers were
                // moved above.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(chunk.indexCount), GL_UNSIGNED_SHORT,
                               Offset(chunk.firstIndex * sizeof(uint16_t)));
                sent(chunk.indexCount);
            }
            // The loop's own ++bi adds the last step. A run of 3 batches starting at 4 leaves bi
            // at 6 here, and the next turn looks at batch 7. A run therefore has to cover at least
            // one batch.
            bi += run.batchCount - 1;
            continue;
        }
        const DrawBatch& b = batches[bi];
        GpuMesh& g = Upload(b.mesh);
        if (g.indexCount == 0) continue;
        setBlending(b.transparent);
        const uint32_t texture = b.texture ? Texture(b.texture) : white_;
        // A picture that Texture rejects also comes back as white_, so it takes the plain pass
        // just like a batch without one. The result looks the same as multiplying by white, minus
        // the lookup.
        usePass(texture == white_ ? &plain_ : &textured_, b.unlit);
        if (pass == &textured_ && texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        glBindVertexArray(g.vao);
        // GL ES 3.0 has no base instance, so the per-instance attributes are pointed at this batch's slice.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A batch's instances lie side by side in the buffer, so skipping firstInstance whole
        // records makes the shader's first instance the batch's own first.
        const size_t base = b.firstInstance * sizeof(InstanceData);
        // A mat4 fills four attribute locations, one column each: column 2 goes to location 5 and
        // starts 32 bytes into the model.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  Offset(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
        glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + offsetof(InstanceData, normal0)));
        glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + offsetof(InstanceData, normal1)));
        glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + offsetof(InstanceData, normal2)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + offsetof(InstanceData, color)));
        // The null pointer means byte 0 of the index buffer held by the mesh's vertex array, not a
        // missing list.
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, g.indexType, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
        sent(static_cast<size_t>(g.indexCount) * b.instanceCount);
    }
    glBindVertexArray(0);
    // The last batch may have been transparent, which would leave blending on and depth writes off
    // for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::PresentScene(glm::ivec2 windowSize) {
    if (direct_) return;  // already in the window
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    // At equal sizes each pixel is copied exactly; otherwise linear filtering smooths the stretch
    // to the window.
    GLenum filter = targetSize_ == windowSize ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, 0, 0, windowSize.x, windowSize.y,
                      GL_COLOR_BUFFER_BIT, filter);
    // Puts both the read and the draw side back on the window, so later drawing and
    // ReadWindowPixels do not touch the off-screen target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawOverlay(const DrawList2D& list, glm::ivec2 windowSize) {
    if (list.Empty() || list.vertices.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    // Without the depth test the order of the batches alone decides what covers what, and the
    // scene's depth cannot hide the overlay.
    glDisable(GL_DEPTH_TEST);
    // DrawScene leaves clockwise as the front face, while AddQuad lists its corners
    // counter-clockwise. With culling still on, those quads would vanish.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque window stays opaque. A half-transparent quad
    // over alpha 1 gives 0.5 + 1 x 0.5 = 1; with the colour factors it would give 0.25 + 0.5 =
    // 0.75, and a desktop that blends windows could show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlayProgram_);
    glm::vec2 size(windowSize);
    glUniform2fv(uOverlaySize_, 1, &size[0]);
    glUniform1i(uOverlayTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // Indices naming a missing vertex would make GL read past the buffer: such lists are skipped whole.
    const auto vertexCount = static_cast<uint32_t>(list.vertices.size());
    // All indices are checked before the first draw, so a bad list leaves no half-drawn overlay
    // behind.
    for (uint32_t i : list.indices) {
        if (i >= vertexCount) {
            Log::Error("overlay: a 2D draw list names vertex " + std::to_string(i) + " of " +
                       std::to_string(vertexCount) + "; not drawn");
            glBindVertexArray(0);
            return;
        }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const DrawBatch2D& b : list.batches) {
        // The sum is taken in 64 bits because it could wrap in 32: 4,294,967,290 + 10 would become
        // 4 and pass the test. A batch that runs past the index list is skipped by itself, and the
        // others are still drawn.
        if (b.indexCount == 0 || b.firstIndex + static_cast<uint64_t>(b.indexCount) > list.indices.size())
            continue;
        // A batch without a picture gets the white texture, so a single program draws the whole
        // overlay. Texture may upload here, which is why unit 0 was made active beforehand.
        glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       Offset(b.firstIndex * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

std::vector<uint8_t> GlRenderer::ReadWindowPixels(glm::ivec2 windowSize) {
    // GL returns rows from the bottom up, so the first row in the vector is the bottom of the
    // window. Call this before the buffers are swapped, since the back buffer's contents are
    // undefined after that.
    std::vector<uint8_t> pixels(static_cast<size_t>(windowSize.x) * windowSize.y * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowSize.x, windowSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void GlRenderer::Flush() {
    // Hands the queued commands to the driver and returns without waiting for them to finish.
    glFlush();
}

void GlRenderer::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The entry holds the last copy of these GL names, so they must be deleted before it is
        // erased or the GPU memory could no longer be freed.
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // Erasing invalidates the iterator, so the loop carries on from the one that erase
            // returns; the branch below does the stepping otherwise.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache's weak reference does not keep a picture alive, so its texture becomes free
        // for deletion once the last outside owner lets go.
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fl
