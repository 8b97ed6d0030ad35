// The least that a program does that draws in an OpenGL ES 2 window: one triangle. It is the measure for the game's
// launch and memory, so it uses nothing of the engine.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <utility>

namespace {

constexpr std::pair<GLenum, const char*> kShaders[] = {
    {GL_VERTEX_SHADER, "attribute vec4 corner; void main() { gl_Position = corner; }"},
    {GL_FRAGMENT_SHADER, "void main() { gl_FragColor = vec4(1.0); }"},
};
constexpr float kCorners[] = {-1, -1, 1, -1, 0, 1};

void drawTriangle() {
    const GLuint program = glCreateProgram();
    for (const auto& [kind, source] : kShaders) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return EXIT_FAILURE;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 720, 1280, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return EXIT_FAILURE;

    drawTriangle();
    SDL_GL_SwapWindow(window);
    std::fputs("first frame shown\n", stderr);

    for (SDL_Event event{}; event.type != SDL_QUIT && SDL_WaitEvent(&event) != 0;) continue;
    SDL_Quit();
}
