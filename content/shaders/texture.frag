#version 100
// The texture as it is, faded by the vertex alpha; the vertex colour is ignored.
precision mediump float;
uniform sampler2D u_texture0;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 texel = texture2D(u_texture0, v_texCoord);
    gl_FragColor = vec4(texel.rgb, texel.a * v_color.a);
}
