#version 100
// The texture with the vertex colour added: it tints towards white and never darkens.
precision mediump float;
uniform sampler2D u_texture0;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 texel = texture2D(u_texture0, v_texCoord);
    gl_FragColor = vec4(min(texel.rgb + v_color.rgb, vec3(1.0)), texel.a * v_color.a);
}
