#version 100
// Distant scenery: the texture tinted by the vertex colour, fading into the fog.
precision mediump float;
uniform sampler2D u_texture0;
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
    vec4 texel = texture2D(u_texture0, v_texCoord) * v_color;
    gl_FragColor = vec4(Fogged(texel.rgb), texel.a);
}
