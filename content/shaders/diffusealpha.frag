#version 100
// The vertex colour cut out by the texture's alpha: shapes and glyphs in one colour.
precision mediump float;
uniform sampler2D u_texture0;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(u_texture0, v_texCoord).a);
}
