#version 100
// A lit mesh in its vertex colours.
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform vec3 u_fogTop;
uniform vec3 u_fogBottom;
varying float v_fog;
varying float v_fogMix;

vec3 Fogged(vec3 colour) {
    return mix(colour, mix(u_fogTop, u_fogBottom, v_fogMix), v_fog);
}

void main() {
    gl_FragColor = vec4(Fogged(v_color.rgb), v_color.a);
}
