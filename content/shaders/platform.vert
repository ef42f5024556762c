#version 100
// Scenery far from the camera: plain drawing that also fades into the fog with view depth.
uniform mat4 u_mvp;
uniform mat4 u_modelView;
uniform float u_fogMin;
uniform float u_fogMax;
uniform float u_fogPower;
uniform float u_fogHeight;
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_fog;
varying float v_fogMix;

void main() {
    vec4 viewPos = u_modelView * a_position;
    float fogRange = max(u_fogMax - u_fogMin, 1e-3);
    v_fog = pow(clamp((viewPos.z - u_fogMin) / fogRange, 0.0, 1.0), max(u_fogPower, 1e-3));
    v_fogMix = u_fogHeight > 0.0 ? clamp(0.5 - viewPos.y / u_fogHeight, 0.0, 1.0) : 0.5;
    v_color = a_color;
    v_texCoord = a_texCoord;
    gl_Position = u_mvp * a_position;
}
