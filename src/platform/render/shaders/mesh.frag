// The colour under the light worked out per vertex, the sun's shadow, up to four lamps (point
// lights and spot lights, per pixel: a headlight's pool is smaller than a road's triangles), and
// the fog (per pixel too: a big flat quad's corners can lie far out in the fog while its middle
// is near). highp throughout: world positions are hundreds of units from the origin, beyond what
// a phone's mediump (about three decimal digits) keeps.
precision highp float;
precision mediump sampler2DShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform float uUseTex;
uniform float uLit;
uniform float uShadowOn;
uniform vec2 uShadowTexel;  // one texel of the shadow map, in its coordinates
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform float uFogDensity;
uniform int uPointCount;
uniform vec4 uPointPos[4];    // xyz, range in w
uniform vec3 uPointColor[4];
uniform vec4 uPointDir[4];    // a spot light's direction, and the cosine of its half angle in w (-1: a point light)
layout(location = 0) out vec4 fragColor;

// How much of the sun reaches the pixel: two taps of the hardware's 2x2 comparison on a diagonal,
// a soft edge about three texels wide for the price of two lookups (the pixels are what a weak
// GPU runs short of).
float SunShare() {
  if (uShadowOn < 0.5 || any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
  vec3 p = vec3(vShadow.xy, vShadow.z - 0.0004);
  vec2 d = uShadowTexel * 0.7;
  return 0.5 * (texture(uShadowMap, p + vec3(-d.x, -d.y, 0.0)) + texture(uShadowMap, p + vec3(d.x, d.y, 0.0)));
}

void main() {
  vec4 c = vColor;
  if (uUseTex > 0.5) c *= texture(uTex, vUv);
  vec3 light = vAmbient;
  if (uLit > 0.5) {
    light += vSun * SunShare();
    vec3 n = uPointCount > 0 ? normalize(vNormal) : vNormal;
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 toLight = uPointPos[i].xyz - vWorld;
      float dist = length(toLight);
      vec3 l = toLight / max(dist, 0.0001);
      float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
      float facing = max(dot(n, l), 0.0);
      if (uPointDir[i].w > -1.0) {
        // A lamp's beam: full inside the cone, fading at its rim. The road meets a headlight's
        // beam at a grazing angle, so how squarely a surface faces the lamp counts only in part.
        float rim = uPointDir[i].w;
        facing = (0.35 + 0.65 * facing) * smoothstep(rim, mix(rim, 1.0, 0.4), dot(-l, uPointDir[i].xyz));
      }
      light += uPointColor[i] * facing * fall * fall;
    }
  }
  float f = uFogDensity * length(vWorld - uEye);
  fragColor = vec4(mix(uFogColor.rgb, c.rgb * light, clamp(exp(-f * f), 0.0, 1.0)), c.a);
}
