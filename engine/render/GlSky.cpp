/*
 * Paints the sky with one screen-covering triangle whose shader mixes a gradient, the sun and
 * drifting clouds. Init links the program and builds the cloud noise once on the CPU; Draw then
 * only sets uniforms and draws. Draw belongs after the opaque world, whose depth hides the sky,
 * and it leaves depth writes on and the test at GL_LESS.
 */
#include "engine/render/GlSky.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <vector>

#include "engine/render/GlShaders.h"
#include "engine/render/RenderFrame.h"

namespace engine {
namespace {

// Divisible by each lattice period used below, so cells span whole texels, from 16 at period 4
// down to 2 at period 32.
constexpr int kNoiseSize = 64;

// Smooth noise that tiles: a few octaves of values on a wrapping lattice, blended smoothly.
std::vector<std::uint8_t> CloudNoise() {
  // Hashes a lattice point to a fixed value in 0..1. Wrapping makes the noise tile: at period 4
  // the neighbour x = 4 reads x = 0 again. The period enters the hash so that octaves differ.
  auto lattice = [](int x, int y, int period) {
    x = (x % period + period) % period;
    y = (y % period + period) % period;
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(period) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
  };
  std::vector<std::uint8_t> out(kNoiseSize * kNoiseSize);
  for (int y = 0; y < kNoiseSize; ++y) {
    for (int x = 0; x < kNoiseSize; ++x) {
      float value = 0.0f, weight = 0.0f, amplitude = 1.0f;
      // Periods 4, 8, 16 and 32 weigh 1, 0.5, 0.25 and 0.125. Dividing by their sum, 1.875, keeps
      // the result in 0..1, so it fits a byte.
      for (int period = 4; period <= 32; period *= 2) {
        const float fx = static_cast<float>(x) * static_cast<float>(period) / kNoiseSize;
        const float fy = static_cast<float>(y) * static_cast<float>(period) / kNoiseSize;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
        // Eases the blend so its slope is zero at lattice points and cell borders show no creases.
        // For x = 10 at period 4, fx is 0.625 and tx becomes about 0.68.
        tx = tx * tx * (3.0f - 2.0f * tx);
        ty = ty * ty * (3.0f - 2.0f * ty);
        const float a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
        const float c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
        value += amplitude * ((a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty);
        weight += amplitude;
        amplitude *= 0.5f;
      }
      out[static_cast<std::size_t>(y * kNoiseSize + x)] = static_cast<std::uint8_t>(value / weight * 255.0f);
    }
  }
  return out;
}

}  // namespace

GlSky::~GlSky() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &noise_);
}

bool GlSky::Init(const std::string& header, std::string& error) {
  program_ = GlShaders::Link(header, GlShaders::SkyVertex(), GlShaders::SkyFragment(), error);
  if (program_ == 0) return false;
  auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
  inverseViewProjection_ = at("uInverseViewProjection");
  zenith_ = at("uZenith");
  horizon_ = at("uHorizon");
  sunDisc_ = at("uSunDisc");
  toSun_ = at("uToSun");
  clouds_ = at("uClouds");
  time_ = at("uTime");
  noiseSampler_ = at("uNoise");
  // A core profile refuses to draw without a vertex array bound, even an empty one.
  glGenVertexArrays(1, &vao_);  // the triangle's corners come from the vertex index
  glGenTextures(1, &noise_);
  glBindTexture(GL_TEXTURE_2D, noise_);
  const std::vector<std::uint8_t> noise = CloudNoise();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoiseSize, kNoiseSize, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
  // The texture has a single level, so a mipmapping filter would leave it incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Cloud coordinates drift with time and run past 1, so the texture has to repeat.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void GlSky::Draw(const RenderFrame& frame, const Matrix4& viewProjection) const {
  if (!frame.sky || program_ == 0) return;
  glUseProgram(program_);
  // The shader turns screen corners back into world-space rays with this, so the matrix must be
  // invertible.
  const Matrix4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(zenith_, 1, glm::value_ptr(frame.skyZenith));
  glUniform3fv(horizon_, 1, glm::value_ptr(frame.skyHorizon));
  glUniform3fv(sunDisc_, 1, glm::value_ptr(frame.sunDisc));
  // The first directional light counts as the sun, and its direction points away from it, hence
  // the minus. It should have unit length, since the shader compares a dot product with limits
  // near 1 for the disc. Without lights the sun stands overhead.
  const Vector3 toSun = frame.directionalLights.empty() ? Vector3(0, 1, 0) : -frame.directionalLights[0].direction;
  glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
  glUniform1f(clouds_, frame.clouds);
  glUniform1f(time_, frame.time);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, noise_);
  glUniform1i(noiseSampler_, 0);
  // Only where nothing was drawn: the cleared depth is the far plane's.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  // Indices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), which enclose the whole
  // screen.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth clears obey this mask too, so leaving it off would stop a later clear from working.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
